# The proof blocks of a component file read, written and read again, and the
# export to the analysis, on the load model handed over.
proof_types ../../proofs/fixtures/nachweis.def
action 1 1 1 2 Eigengewicht
action 2 2 1 2 Nutzlast
loadcase 11 1 1 0 0 Platte
loadcase 21 2 1 1 0 Nutzlast Feld
export
proof_read_fixture proof_component.txt
proof_write component_1.txt
proof_read component_1.txt
proof_write component_2.txt
compare component_1.txt component_2.txt
proof_export 1 1 export.txt
