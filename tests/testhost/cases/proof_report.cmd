# The proof report of a component's proofs on the load model handed over.
proof_types ../../proofs/fixtures/nachweis.def
action 1 1 1 2 Eigengewicht
action 2 2 1 2 Nutzlast
loadcase 11 1 1 0 0 Platte
loadcase 21 2 1 1 0 Nutzlast Feld
export
proof_read_fixture proof_component.txt
proof_report report.txt
