# A session in the proof-management sheet: a proof through the list of
# types (number 0 becomes 1), one through the type chooser, an extremal
# rule, a collective with its table, a generation rule renamed, and the
# collective-limit warning when the sheet is left.
proof_types ../../proofs/fixtures/nachweis.def
proof_module 1 0 Testprogramm
action 1 1 1 2 Eigengewicht
action 2 2 7 2 Schnee
loadcase 1 1 1 0 0 Platte
loadcase 2 1 1 1 0 Schnee voll
export
proof 41 5 Biegung Platte
manage manage_script.txt 46
write_proofs proofs.txt
