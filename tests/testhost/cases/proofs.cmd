# Proof types from the fixture, a proof, and the load model handed over.
proof_types ../../proofs/fixtures/nachweis.def
proof 121 1 Holz Dach
action 1 1 1 2 Eigengewicht
action 2 2 7 2 Schnee
action 3 7 11 0 Erdbeben
folder 1 0 0 1 aussen
folder 1 0 1 1 innen
folder 0 0 0 -1 ohne Einwirkung
loadcase 1 1 1 0 0 Platte
loadcase 2 2 3 1 0 Gruppe C
loadcase 3 1 1 1 1 aussen voll
loadcase 4 1 1 1 2 innen voll
loadcase 5 1 1 -1 0 ohne Einwirkung
loadcase 6 1 1 -1 3 ohne Einwirkung im Ordner
loadcase 7 1 1 2 0 Beben
imperfection 3 2 0.025 2.5 Schiefstellung
export
load_tables tables.txt
