# The object pages of the editor sheet: an action renamed, a load case
# renumbered, one deleted, the objects numbered anew and the check sheet.
action 1 1 11 2 Eigengewicht
action 3 2 1 2 Nutzlast
loadcase 1 1 1 0 0 Platte
loadcase 4 1 1 0 0 Putz
loadcase 2 1 1 1 0 Verkehr
editor editor_pages_script.txt 0
dump after.txt
