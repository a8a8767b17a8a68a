# The collectives of one proof by each driver: leading actions (Eurocode),
# DIN 18800 main and secondary combinations, characteristic superposition.
proof_types ../../proofs/fixtures/nachweis.def
proof 41 1 Biegung
action 1 1 1 2 Eigengewicht
action 2 2 1 2 Nutzlast
action 3 2 8 2 Wind
loadcase 1 1 1 0 0 Platte
loadcase 2 1 1 0 0 Ausbau
loadcase 3 1 1 1 0 Nutzlast
loadcase 4 1 1 2 0 Wind
export
generate 1 0 0 1 leading.txt
generate 2 0 0 0 din18800.txt
generate 3 0 0 0 characteristic.txt
