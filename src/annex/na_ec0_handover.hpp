#pragma once
// Hand-over of the building factors of the active national-annex set to
// proof management's Eurocode factor tables.

// Takes the active set's EC0 block: per situation the partial factors of
// action kinds 0..4 into slots 0..4 of the sup and inf rows; slot 5 holds
// 0 for the persistent and transient and the serviceability situation, and
// the sup value of the accidental action (accidental situation) or of the
// earthquake (earthquake situation) in both rows.  Per psi row categories
// 0..5 into slots 0..5, the snow category for the altitude switch (7 above
// 1000 m, else 6) into slot 6 and categories 8..11 into slots 7..10.  Then
// all proofs are brought up to date and the page of the current extremal
// rule is rebuilt; returns what the latter returns (0 when no rule is
// current or proof management is not installed).
int Copy_NA_EC0_Factors();
