# A small model written, read back and written again.
action 1 1 1 2 Eigengewicht
action 2 2 7 2 Schnee
action 3 2 8 0 Wind
folder 1 0 0 1 Schneefälle
folder 2 21 1 1 Gleise
loadcase 1 1 1 0 0 Platte
loadcase 2 1 1 1 1 voll
loadcase 3 2 3 1 2 halb
loadcase 4 1 1 2 0 Wind links
loadcase 5 1 1 -1 0 ohne Einwirkung
imperfection 1 2 0.025 2.5 Schiefstellung
pair 1 1.35
pair 2 0.5
group 0 Verkehr
group 3 Wind
note 1 0 erste Zeile\nzweite Zeile
note 2 1 innen
note 3 3 links
settings 1 3 50 Testprogramm
new_load_case 0 2 vom Programm
remove_load_case 6 1
write model.txt
dump before.txt
free
read model.txt
dump after.txt
compare before.txt after.txt
write again.txt
compare model.txt again.txt
