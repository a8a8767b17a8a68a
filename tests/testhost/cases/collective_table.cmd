# A collective factor table round-trips through its file; a collective of
# a proof filled by the collective-table dialog (two load cases ticked).
factor_table factor_table_in.txt factor_table.txt
proof_types ../../proofs/fixtures/nachweis.def
proof 41 1 Biegung
action 1 1 1 2 Eigengewicht
action 2 2 1 2 Nutzlast
loadcase 1 1 1 0 0 Platte
loadcase 2 1 1 1 0 Nutzlast
loadcase 3 1 1 1 0 Nutzlast 2
export
collective_table collective_table_script.txt collective.txt
