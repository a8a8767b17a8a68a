# An empty model opens the editor with the load-structure wizard; the road
# bridge after EC1 with its initial input: 5 actions, 6 + 11 folders and
# 3 + 1 + 3 + 4 + 4 + 4 + 2 * (2 + 20 + 20) load cases.
wizard 1 1 1 1 1 1 1 1 1
editor wizard_script.txt 0
counts 5 17 103
write model.txt
