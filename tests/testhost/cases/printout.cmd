# The printout of a load model: named groups, an action with nested folders
# and load cases beside them, an action with its own load cases only, an
# action without anything, load cases without action and imperfections.
action 1 1 1 2 Eigengewicht
action 2 2 7 2 Verkehr
action 3 2 8 0 Wind
folder 1 0 0 1 Verkehr Feld
folder 0 0 1 1 Feld 1
folder 999 0 1 1 Feld 2
folder 0 0 3 1 Feld 2a
loadcase 1 1 1 0 0 Platte
loadcase 2 1 1 0 0 Ausbau
loadcase 3 2 3 1 2 Feld 1 voll
loadcase 4 2 3 1 2 Feld 1 halb
loadcase 5 999 1 1 4 Feld 2a
loadcase 6 1 1 1 1 Feld gesamt
loadcase 7 1 1 1 0 Bremsen
loadcase 8 2 2 1 0 Anfahren
loadcase 9 1 1 -1 0 ohne Einwirkung
loadcase 10 3 1 -1 0 Montage
imperfection 1 2 0.025 2.5 Schiefstellung
imperfection 2 1 0.01 0 Vorkrümmung
group 2 Feld 1
group 1 Bremsen und Anfahren
print_load_model printout.uvd
