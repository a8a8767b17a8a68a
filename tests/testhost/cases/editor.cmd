# The editor sheet on a small model: a new action, a folder in it and a load
# case in the folder, a walk through the tree with the arrow keys, finish.
action 1 1 11 2 Eigengewicht
loadcase 1 1 1 0 0 Platte
editor editor_script.txt 0
write model.txt
dump after.txt
