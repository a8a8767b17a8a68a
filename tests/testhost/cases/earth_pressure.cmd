# Earth-pressure listings of one diagram: a soil layer with cohesion above a
# sand layer where the minimum earth pressure governs, the coefficients'
# sources cited; then the diagram with its notations after the table, and
# the water pressure alone.
segment 0 2 0 6.84 0 2.49 0 0 0 38 5 0.18 0.18 0.5 20 5 0
segment_source 0 DIN 4085: Baugrund, Berechnung des Erddrucks, August 2017|Gl. (12)
segment_source 4 DIN 4085: Baugrund, Berechnung des Erddrucks, August 2017|Gl. (14)
segment 2 4.5 8.55 17.1 3.11 6.22 0 25 38 85.5 0 0.2 0.2 0.5 20 5 1
segment_source 0 Grundbau-Taschenbuch, Teil 1|Tab. 3
earth_pressure a 0 -1073741824 0 1 listing_notations_before.uvd
earth_pressure a 5 -2147483648 1 0.5 listing_notations_after.uvd
earth_pressure a 3 0 0 1 listing_water.uvd
