# The generation sheet: a rule set up on the tabs (two load cases dragged
# into a grouping) and run; its collectives taken over into the proof, then
# a second run stored as a rule; the rule edited and given up, its
# collectives following the proof's; with a take-over limit below the count
# generating now is refused.
proof_types ../../proofs/fixtures/nachweis.def
action 1 1 1 2 Eigengewicht
action 2 2 1 2 Nutzlast
action 3 2 8 2 Wind
loadcase 1 1 1 0 0 Platte
loadcase 2 1 1 0 0 Ausbau
loadcase 3 1 1 1 0 Nutzlast
loadcase 4 1 1 2 0 Wind
export
proof 41 1 Biegung
manage gensheet_script.txt 46
write_proofs proofs.txt
manage gensheet_edit.txt 46
write_proofs proofs_edited.txt
take_over_limit 3
manage gensheet_refused.txt 46
write_proofs proofs_after.txt
