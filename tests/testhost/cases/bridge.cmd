# Bridge factors: the preparation and the dispatch.
action 1 2 1 2 Verkehr
folder 2 21 0 0 Eisenbahn
folder 2 7 0 0 mögliche Senkung
loadcase 1 1 1 0 1 Gleis 1
loadcase 2 1 1 0 1 Gleis 2
loadcase 3 1 1 0 2 Senkung
track_factors
bridge_kind 2
bridge 500 101
bridge 531 107
bridge 62 107
track_factors
bridge_kind 3
bridge 531 101
