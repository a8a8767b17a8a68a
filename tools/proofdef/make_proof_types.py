#!/usr/bin/env python3
"""Writes the shipped proof definition file data/private/nachweis.def, its
help file data/private/NACHWEIS.HLP and the type table of
docs/proof-types.md from the one table below.  Run from the repository root
after changing the table:  python3 tools/proofdef/make_proof_types.py
"""

import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]

# Materials (column 1)
RC, STEEL, TIMBER, USER, BRIDGE, ALL = 1, 2, 4, 8, 16, 0
# Limit states: 1 ultimate, 2 serviceability; combination types: 1 rare
# (characteristic), 2 frequent, 4 quasi-permanent, 8 infrequent.
ULS, SLS = 1, 2
RARE, FREQ, QP, INFREQ = 1, 2, 4, 8

MEMBERS = [(1, 0, "Stäbe")]
NODES = [(2, 0, "Knoten")]
BOTH = [(1, 0, "Stäbe"), (2, 1, "Knoten")]


def radio(id_, values, texts, default):
    """A radio group of one id; the group's value stands at its first entry."""
    out = []
    for k, (v, t) in enumerate(zip(values, texts)):
        out.append(f'{id_} A {default if k == 0 else 0} {id_} {v} # 10 «{t}»')
    return out


FATIGUE_FACTOR_OPTIONS = [
    '1 L 1 # 10 «Betonstahl»',
    '2 L 1 # 10 «Spannstahl»',
    '3 L 1 # 10 «Beton»',
] + radio(4, [1, 2], ["Teilsicherheitsbeiwert Ermüdungslast 1,40",
                      "Teilsicherheitsbeiwert Ermüdungslast 1,75"], 1)
VARIANT_0_2 = radio(1, [0, 2], ["Regelkombination", "Kombination ohne Leiteinwirkung Verkehr"], 0)
EC5_DEFLECTION = [
    '0 T 0 1 0 «Verformungsnachweise nach EN 1995-1-1, 7.2:»',
    '0 T 0 0 0 «(Grenzwerte siehe allgemeine Einstellungen)»',
    '2 L 1 # 10 «Anfangsdurchbiegung w_inst»',
    '3 L 1 # 10 «Enddurchbiegung w_fin»',
    '4 L 1 # 10 «Netto-Enddurchbiegung w_net,fin»',
]

TYPES = []


def t(id_, material, code, name, ls, ct, rule, calc=1, ext=1, coll=1, ls_bits=None,
      ct_bits=None, rule_bits=None, options=(), objects=MEMBERS, why=""):
    if calc == 2:
        ext = 0  # a nonlinear analysis cannot superpose: collectives only
    TYPES.append(dict(id=id_, material=material, code=code, name=name, ls=ls, ct=ct, rule=rule,
                      calc=calc, ext=ext, coll=coll, ls_bits=ls_bits or ls, ct_bits=ct_bits or ct,
                      rule_bits=rule_bits or rule, options=list(options), objects=objects,
                      why=why))


# DIN 1045 (1988): characteristic loads with the global safety factors of the code.
c = "DIN 1045 (1988)"
t(1, RC, c, "Biege- und Schubbemessung DIN 1045", ULS, RARE, 8, why="global safety factor on service loads (DIN 1045 17.2)")
t(2, RC, c, "Rissnachweis DIN 1045", SLS, RARE, 8, why="crack limitation under service loads (DIN 1045 17.6)")
t(3, RC, c, "Schwingbreitennachweis DIN 1045", SLS, RARE, 8, why="stress range under service loads (DIN 1045 17.8)")
t(4, RC, c, "Spannungsnachweis DIN 1045", SLS, RARE, 8, why="stresses under service loads")
t(5, RC, c, "Mindestbewehrung DIN 1045", ULS, RARE, 8, why="minimum reinforcement, service loads")
t(6, RC, c, "Verankerungsnachweis DIN 1045", ULS, RARE, 8, why="anchorage (DIN 1045 18.5), service loads")
t(7, RC, c, "Knicksicherheitsnachweis DIN 1045", ULS, RARE, 8, calc=2, why="buckling: nonlinear analysis (DIN 1045 17.4)")
t(8, RC, c, "Durchbiegungsnachweis DIN 1045", SLS, RARE, 8, why="deflection under service loads")
t(9, RC, c, "Biege- und Schubbemessung (Th.II.O.) DIN 1045", ULS, RARE, 8, calc=2, why="second-order analysis")

# DIN 1045-1 with the combinations of DIN 1055-100.
c = "DIN 1045-1"
t(31, RC, c, "Biege- und Schubbemessung DIN 1045-1", ULS, FREQ, 1, why="fundamental combination (DIN 1055-100 9.4); combination type 2 keeps the ordinary partial factors")
t(32, RC, c, "Rissnachweis DIN 1045-1", SLS, QP, 1, ct_bits=7, why="crack width of reinforced concrete, quasi-permanent (DIN 1045-1 Table 19)")
t(33, RC, c, "Ermüdungsnachweis DIN 1045-1", ULS, RARE, 1, why="fatigue (DIN 1045-1 10.8): combination type 1 selects the fatigue factors")
t(34, RC, c, "Spannungsnachweis DIN 1045-1", SLS, RARE, 1, ct_bits=5, why="stress limits under the rare combination (DIN 1045-1 11.1)")
t(35, RC, c, "Dichtigkeitsnachweis DIN 1045-1", SLS, QP, 1, why="water-tightness, quasi-permanent")
t(36, RC, c, "Mindestbewehrung DIN 1045-1", ULS, FREQ, 1, why="robustness reinforcement, fundamental combination")
t(37, RC, c, "Nachweis der Knicksicherheit DIN 1045-1", ULS, FREQ, 1, calc=2, why="buckling: nonlinear analysis (DIN 1045-1 8.6)")
t(38, RC, c, "Durchbiegungsnachweis DIN 1045-1", SLS, QP, 1, why="deflection, quasi-permanent (DIN 1045-1 11.3)")
t(39, RC, c, "Biege- und Schubbemessung (Th.II.O.) DIN 1045-1", ULS, FREQ, 1, calc=2, why="second-order analysis")
t(71, RC, c, "Brandschutzbemessung DIN 1045-1", ULS, FREQ, 1, why="fire: accidental combination with psi1 and psi2 (DIN 1055-100 9.4, Eq. 15)")
t(72, RC, c, "Brandschutzbemessung (Knicksicherheit) DIN 1045-1", ULS, FREQ, 1, calc=2, why="fire buckling: nonlinear analysis")

# EN 1992-1-1 and EN 1992-1-2 with the combinations of EN 1990.
c = "EN 1992-1-1"
t(41, RC, c, "Biege- und Schubbemessung EN 1992-1-1", ULS, FREQ, 2, why="fundamental combination (EN 1990 6.4.3.2)")
t(42, RC, c, "Rissnachweis EN 1992-1-1", SLS, QP, 2, ct_bits=7, why="crack width of reinforced concrete, quasi-permanent (EN 1992-1-1 Table 7.1N)")
t(43, RC, c, "Ermüdungsnachweis EN 1992-1-1", ULS, RARE, 2, why="fatigue (EN 1992-1-1 6.8.3): the type's own factors")
t(44, RC, c, "Spannungsnachweis EN 1992-1-1", SLS, RARE, 2, ct_bits=5, why="stress limits, characteristic combination (EN 1992-1-1 7.2)")
t(45, RC, c, "Dekompressionsnachweis EN 1992-1-1", SLS, FREQ, 2, why="decompression, frequent combination (EN 1992-1-1 Table 7.1N)")
t(46, RC, c, "Mindestbewehrung EN 1992-1-1", ULS, FREQ, 2, why="minimum reinforcement, fundamental combination")
t(47, RC, c, "Nachweis der Knicksicherheit EN 1992-1-1", ULS, FREQ, 2, calc=2, why="buckling: nonlinear analysis (EN 1992-1-1 5.8)")
t(48, RC, c, "Durchbiegungsnachweis EN 1992-1-1", SLS, QP, 2, why="deflection, quasi-permanent (EN 1992-1-1 7.4.1)")
t(49, RC, c, "Biege- und Schubbemessung (Th.II.O.) EN 1992-1-1", ULS, FREQ, 2, calc=2, why="second-order analysis")
t(81, RC, c, "Brandschutzbemessung EN 1992-1-2", ULS, FREQ, 2, why="fire: accidental combination (EN 1990 6.4.3.3)")
t(82, RC, c, "Brandschutzbemessung (Knicksicherheit) EN 1992-1-2", ULS, FREQ, 2, calc=2, why="fire buckling: nonlinear analysis")

# Concrete bridges: DIN-Fachbericht 102 and EN 1992-2 (combination rule bridge construction).
c = "DIN-Fachbericht 102"
t(61, BRIDGE, c, "Biege- und Schubbemessung DIN-Fb 102", ULS, FREQ, 32, why="ultimate limit state by the stored design situation (DIN-Fb 101 9.4)")
t(62, BRIDGE, c, "Rissnachweis DIN-Fb 102", SLS, FREQ, 32, why="crack width, frequent combination (DIN-Fb 102 4.4.2)")
t(63, BRIDGE, c, "Ermüdungsnachweis DIN-Fb 102", ULS, RARE, 32, why="fatigue (DIN-Fb 102 4.3.7)")
t(64, BRIDGE, c, "Spannungsnachweis DIN-Fb 102", SLS, INFREQ, 32, why="stress limits, infrequent combination (DIN-Fb 102 4.4.1)")
t(65, BRIDGE, c, "Dekompressionsnachweis DIN-Fb 102", SLS, FREQ, 32, why="decompression, frequent combination")
t(66, BRIDGE, c, "Mindestbewehrung DIN-Fb 102", ULS, FREQ, 32, why="robustness reinforcement")
t(67, BRIDGE, c, "Nachweis der Knicksicherheit DIN-Fb 102", ULS, FREQ, 32, calc=2, why="buckling: nonlinear analysis")
t(68, BRIDGE, c, "Durchbiegungsnachweis DIN-Fb 102", SLS, FREQ, 32, why="deflection, frequent combination (DIN-Fb 101 Annex D)")
t(69, BRIDGE, c, "Biege- und Schubbemessung (Th.II.O.) DIN-Fb 102", ULS, FREQ, 32, calc=2, why="second-order analysis")
c = "EN 1992-2"
t(91, BRIDGE, c, "Biege- und Schubbemessung EN 1992-2", ULS, FREQ, 32, why="ultimate limit state by the stored design situation (EN 1990 A2.4)")
t(92, BRIDGE, c, "Rissnachweis EN 1992-2", SLS, FREQ, 32, why="crack width, frequent combination (EN 1992-2 7.3.1)")
t(93, BRIDGE, c, "Ermüdungsnachweis EN 1992-2", ULS, RARE, 32, why="fatigue with the frequent temperature value (EN 1992-2 6.8.3)")
t(94, BRIDGE, c, "Spannungsnachweis EN 1992-2", SLS, RARE, 32, why="stress limits, characteristic combination (EN 1992-2 7.2)")
t(95, BRIDGE, c, "Dekompressionsnachweis EN 1992-2", SLS, FREQ, 32, why="decompression, frequent combination")
t(96, BRIDGE, c, "Mindestbewehrung EN 1992-2", ULS, FREQ, 32, why="robustness reinforcement")
t(97, BRIDGE, c, "Nachweis der Knicksicherheit EN 1992-2", ULS, FREQ, 32, calc=2, why="buckling: nonlinear analysis")
t(98, BRIDGE, c, "Durchbiegungsnachweis EN 1992-2", SLS, FREQ, 32, why="deflection, frequent combination")
t(99, BRIDGE, c, "Biege- und Schubbemessung (Th.II.O.) EN 1992-2", ULS, FREQ, 32, calc=2, why="second-order analysis")

# Bridge checks whose factors come from the bridge settings (DIN-Fachberichte 101 to 104).
c = "DIN-Fachberichte 101 bis 104"
t(331, BRIDGE, c, "Tragfähigkeit ständig/vorübergehend DIN-Fb 102", ULS, FREQ, 32, why="persistent and transient situation (DIN-Fb 101 9.4.2)")
t(332, BRIDGE, c, "Tragfähigkeit außergewöhnlich DIN-Fb 102", ULS, FREQ, 32, why="accidental situation (DIN-Fb 101 9.4.2)")
t(333, BRIDGE, c, "Tragfähigkeit Erdbeben DIN-Fb 102", ULS, FREQ, 32, why="earthquake situation")
t(336, BRIDGE, c, "Tragfähigkeit ständig/vorübergehend DIN-Fb 104", ULS, FREQ, 32, why="composite bridges, persistent and transient")
t(337, BRIDGE, c, "Tragfähigkeit außergewöhnlich DIN-Fb 104", ULS, FREQ, 32, why="composite bridges, accidental")
t(338, BRIDGE, c, "Tragfähigkeit Erdbeben DIN-Fb 104", ULS, FREQ, 32, why="composite bridges, earthquake")
t(341, BRIDGE, c, "Spannungsnachweis nicht-häufig DIN-Fb 102", SLS, INFREQ, 32, why="infrequent combination (DIN-Fb 101 9.5.2)")
t(342, BRIDGE, c, "Betondruckspannungen im Bauzustand DIN-Fb 102", SLS, RARE, 32, why="rare combination during construction")
t(343, BRIDGE, c, "Ermüdungsnachweis DIN-Fb 102 (Lastmodell)", ULS, RARE, 32, options=FATIGUE_FACTOR_OPTIONS, why="fatigue; option 3 chooses the partial factor of the fatigue load")
t(350, BRIDGE, c, "Rissbreite Spannbeton DIN-Fb 102", SLS, FREQ, 32, why="crack width of prestressed members, frequent")
t(351, BRIDGE, c, "Rissbreite Stahlbeton DIN-Fb 102", SLS, FREQ, 32, why="crack width of reinforced members (same factors as 350)")
t(352, BRIDGE, c, "Dekompressionsnachweis DIN-Fb 102", SLS, FREQ, 32, why="decompression with the prestress scatter of the national annex")
t(353, BRIDGE, c, "Mindestbewehrung Rissbreite DIN-Fb 102", SLS, FREQ, 32, why="frequent combination")
t(355, BRIDGE, c, "Betondruckspannungen selten DIN-Fb 102", SLS, RARE, 32, why="rare (characteristic) combination")
t(360, BRIDGE, c, "Verformungen DIN-Fb 102", SLS, QP, 32, why="quasi-permanent combination")
t(361, BRIDGE, c, "Spannstahlspannungen DIN-Fb 102", SLS, INFREQ, 32, why="infrequent combination")
t(362, BRIDGE, c, "Betonspannungen quasi-ständig DIN-Fb 102", SLS, QP, 32, why="quasi-permanent combination")
t(363, BRIDGE, c, "Betonstahlspannungen DIN-Fb 102", SLS, INFREQ, 32, why="infrequent combination")
t(364, BRIDGE, c, "Hauptzugspannungen DIN-Fb 102", SLS, QP, 32, why="quasi-permanent combination")
t(371, BRIDGE, c, "Ermüdung Betonstahl DIN-Fb 102", ULS, RARE, 32, options=VARIANT_0_2, why="fatigue; option 0 (0 or 2) chooses the rule set")
t(372, BRIDGE, c, "Ermüdung Spannstahl DIN-Fb 102", ULS, RARE, 32, options=VARIANT_0_2, why="fatigue; option 0 (0 or 2) chooses the rule set")
t(373, BRIDGE, c, "Ermüdung Beton DIN-Fb 102", ULS, RARE, 32, options=VARIANT_0_2, why="fatigue; option 0 (0 or 2) chooses the rule set")
t(380, BRIDGE, c, "Lagerkräfte DIN-Fb 101", ULS, FREQ, 32, objects=NODES, why="bearing forces at the nodes, fundamental combination")

# Older bridge checks: DIN 1072 loads with DIN 4227 (combination rule DIN 1072).
c = "DIN 1072 / DIN 4227"
t(301, BRIDGE, c, "Bruchsicherheit DIN 4227", ULS, RARE, 16, why="ultimate safety 1.75 (DIN 4227-1 11)")
t(311, BRIDGE, c, "Gebrauchszustand DIN 1072", SLS, RARE, 16, why="service loads of DIN 1072")
t(312, BRIDGE, c, "Rissbreitenbeschränkung DIN 4227", SLS, RARE, 16, why="crack limitation (DIN 4227-1 10.2)")
t(316, BRIDGE, c, "Spannungen im Bauzustand DIN 4227", SLS, RARE, 16, why="construction stages")
t(317, BRIDGE, c, "Bruchsicherheit Bauzustand DIN 4227", ULS, RARE, 16, why="ultimate safety during construction")
t(321, BRIDGE, c, "Schwingbreite Betonstahl DIN 4227", SLS, RARE, 16, why="fatigue under service loads")
t(322, BRIDGE, c, "Schwingbreite Spannstahl DIN 4227", SLS, RARE, 16, why="fatigue under service loads")
t(323, BRIDGE, c, "Hauptzugspannungen DIN 4227", SLS, RARE, 16, why="principal tension under service loads")
t(324, BRIDGE, c, "Dekompression DIN 4227", SLS, RARE, 16, why="full prestress under service loads")

# Bridge checks with the factors of the national annex (EN 1990 Annex A2).
c = "EN 1990 Anhang A2"
t(531, BRIDGE, c, "Tragfähigkeit ständig/vorübergehend EN 1992-2", ULS, FREQ, 32, why="persistent and transient situation (EN 1990 A2.4.1, Table A2.4(B))")
t(532, BRIDGE, c, "Tragfähigkeit außergewöhnlich EN 1992-2", ULS, FREQ, 32, why="accidental situation (EN 1990 Table A2.5)")
t(533, BRIDGE, c, "Tragfähigkeit Erdbeben EN 1992-2", ULS, FREQ, 32, why="seismic situation (EN 1990 Table A2.5)")
t(536, BRIDGE, c, "Tragfähigkeit ständig/vorübergehend EN 1994-2", ULS, FREQ, 32, why="composite bridges, persistent and transient")
t(537, BRIDGE, c, "Tragfähigkeit außergewöhnlich EN 1994-2", ULS, FREQ, 32, why="composite bridges, accidental")
t(538, BRIDGE, c, "Tragfähigkeit Erdbeben EN 1994-2", ULS, FREQ, 32, why="composite bridges, seismic")
t(541, BRIDGE, c, "Spannungsnachweis nicht-häufig EN 1992-2", SLS, INFREQ, 32, why="infrequent combination (EN 1990 A2.4.1(1) Note 3)")
t(542, BRIDGE, c, "Rissnachweis EN 1992-2 (Verkehr abgemindert)", SLS, FREQ, 32, why="frequent combination with reduced traffic factors")
t(543, BRIDGE, c, "Ermüdungsnachweis EN 1992-2 (Lastmodell)", ULS, RARE, 32, options=FATIGUE_FACTOR_OPTIONS, why="fatigue; option 3 chooses the partial factor of the fatigue load")
t(550, BRIDGE, c, "Spannungsnachweis charakteristisch EN 1992-2", SLS, RARE, 32, why="characteristic combination (EN 1992-2 7.2)")
t(551, BRIDGE, c, "Dekompressionsnachweis EN 1992-2 (häufig)", SLS, FREQ, 32, why="frequent combination (EN 1992-2 Table 7.101N)")
t(560, BRIDGE, c, "Verformungen EN 1992-2", SLS, RARE, 32, why="characteristic combination; no rule set of its own (factors 1 and 0)")
t(561, BRIDGE, c, "Mindestbewehrung EN 1992-2", SLS, RARE, 32, why="characteristic combination without prestress factors")
t(562, BRIDGE, c, "Betondruckspannungen quasi-ständig EN 1992-2", SLS, QP, 32, why="quasi-permanent combination (EN 1992-2 7.2(3))")
t(564, BRIDGE, c, "Rissbreite Stahlbeton EN 1992-2", SLS, QP, 32, why="quasi-permanent combination without prestress of subsequent bond")
t(571, BRIDGE, c, "Ermüdung EN 1992-2 (Betonstahl, Spannstahl)", ULS, RARE, 32,
  options=radio(1, [1, 2, 3, 4], ["Straßenbrücke", "Fußgängerbrücke", "Eisenbahnbrücke", "Bauzustand"], 1),
  why="fatigue; option 0 (1 to 4) chooses the rule set")
t(572, BRIDGE, c, "Ermüdung Beton EN 1992-2", ULS, RARE, 32,
  options=radio(1, [1, 2, 3, 4, 5], ["Straßenbrücke", "Fußgängerbrücke", "Eisenbahnbrücke", "Bauzustand", "vereinfacht"], 1),
  why="fatigue; option 0 (1 to 5) chooses the rule set")

# Timber: DIN 1052:2008 with DIN 1055-100, and EN 1995 with EN 1990.
c = "DIN 1052:2008"
t(121, TIMBER, c, "Tragfähigkeit DIN 1052", ULS, FREQ, 1, why="fundamental combination split by load duration (DIN 1052 5.1, kmod)")
t(122, TIMBER, c, "Durchbiegung DIN 1052", SLS, RARE, 1, why="wQ,inst and wfin - wG,inst, rare combination (DIN 1052 9.2)")
t(123, TIMBER, c, "Kriechverformung DIN 1052", SLS, QP, 1, why="final deflection (1 + kdef), quasi-permanent (DIN 1052 9.2(4))")
t(124, TIMBER, c, "Brandschutzbemessung DIN 1052", ULS, FREQ, 1, why="fire: accidental combination (DIN 4102-22)")
t(125, TIMBER, c, "Stabilität (Th.II.O.) DIN 1052", ULS, FREQ, 1, calc=2, why="second-order analysis: collectives with kmod and gamma M")
c = "EN 1995"
t(221, TIMBER, c, "Tragfähigkeit EN 1995-1-1", ULS, FREQ, 2, why="fundamental combination split by load duration (EN 1995-1-1 2.3.2.1)")
t(222, TIMBER, c, "Verformungen EN 1995-1-1", SLS, RARE, 2, options=EC5_DEFLECTION, why="w_inst, w_fin, w_net,fin (EN 1995-1-1 7.2, 2.2.3); options 2 to 4 switch them")
t(224, TIMBER, c, "Brandschutzbemessung EN 1995-1-2", ULS, FREQ, 2, why="fire: accidental combination with psi1 (EN 1995-1-2 2.4.2)")
t(225, TIMBER, c, "Stabilität (Th.II.O.) EN 1995-1-1", ULS, FREQ, 2, calc=2, why="second-order analysis: collectives with kmod and gamma M")

# Steel.
c = "EN 1993-1-2"
t(214, STEEL, c, "Brandschutzbemessung EN 1993-1-2", ULS, FREQ, 2, why="fire: accidental combination (EN 1990 6.4.3.3)")

# Free checks.
c = "benutzerdefiniert"
t(989, USER, c, "Lastkollektive ohne ständige Lasten", ULS, RARE, 8, calc=3, ext=0, ls_bits=3, ct_bits=7,
  rule_bits=15, objects=BOTH, why="user's collectives, no permanent load required; written for every analysis")
t(999, BRIDGE, c, "benutzerdefinierter Nachweis Brückenbau", ULS, RARE, 32, calc=3, ls_bits=3, ct_bits=7,
  objects=BOTH, why="factors 1 of the constant rule set; written for every analysis")

TYPES.sort(key=lambda d: d["id"])

COLOURS = {RC: (0, 0, 160), BRIDGE: (0, 96, 0), TIMBER: (128, 64, 0), STEEL: (96, 96, 96),
           USER: (0, 0, 0)}

GROUPS = [
    ("Stahlbeton", [("DIN 1045 (1988)", "DIN 1045 (1988)"), ("DIN 1045-1", "DIN 1045-1"),
                    ("EN 1992-1-1 / EN 1992-1-2", "EN 1992-1-1")]),
    ("Brückenbau", [("DIN-Fachbericht 102", "DIN-Fachbericht 102"), ("EN 1992-2", "EN 1992-2"),
                    ("DIN-Fachberichte 101 bis 104", "DIN-Fachberichte 101 bis 104"),
                    ("EN 1990 Anhang A2", "EN 1990 Anhang A2"),
                    ("DIN 1072 / DIN 4227", "DIN 1072 / DIN 4227")]),
    ("Holz", [("DIN 1052:2008", "DIN 1052:2008"), ("EN 1995", "EN 1995")]),
    ("Stahl", [("EN 1993-1-2", "EN 1993-1-2")]),
    ("Sonstige", [("benutzerdefiniert", "benutzerdefiniert")]),
]

GLOBAL_TOPICS = [
    ("XEINW_GLOBAL", "Einwirkungen und Lastfälle",
     "Der Editor beschreibt die Einwirkungen, die Lastfallordner, die Lastfälle\n"
     "und die Imperfektionen des Bauteils. Die Nachweise beziehen sich auf sie."),
    ("XNCHW_GLOBAL", "Verwaltung der Nachweise",
     "Jeder Nachweis hat einen Nachweistyp. Ihm werden Extremierungsvorschriften,\n"
     "Lastkollektive und Generierungsvorschriften zugeordnet; die Berechnung\n"
     "führt ihn an den gewählten Objekten."),
    ("XNCHW_NEWNCHW", "Neuer Nachweis",
     "Wählen Sie den Nachweistyp, die Nummer und den Namen des neuen Nachweises.\n"
     "Er erhält die Vorgaben seines Typs und seine Standardkombination."),
    ("XNCHW_OBJSELECT", "Auswahl der Nachweisobjekte",
     "Markieren Sie die Objekte, an denen der Nachweis geführt wird.\n"
     "Ziehen mit der Maus wählt mehrere Objekte auf einmal."),
    ("XNCHW_UDEFLKOM", "Benutzerdefinierte Extremierung",
     "Wählen Sie Überlagerungsregel, Grenzzustand, Kombination und Einwirkungen;\n"
     "die Faktoren werden aus den Beiwerten der Norm berechnet."),
    ("LKOM_GENERATION", "Generierung von Lastkollektiven",
     "Die Generierung bildet alle Kombinationen der gewählten Lastfälle nach der\n"
     "Überlagerungsregel und entfernt gleichwertige Lastkollektive."),
    ("kus_fb", "Brückenbau",
     "Im Brückenbau steuern allein die Lastfallordner und ihre Brückentypen die\n"
     "Überlagerung der Lastfälle."),
]

MATERIAL_TEXT = {RC: "reinforced concrete", STEEL: "steel", TIMBER: "timber", USER: "user-defined",
                 BRIDGE: "bridges", ALL: "all"}


def help_key(d):
    return f"NW_{d['id']:03d}"


def type_entry(d):
    r, g, b = COLOURS[d["material"]]
    kind = "Tragfähigkeit" if d["ls"] == ULS else "Gebrauchstauglichkeit"
    description = f"{d['name']} ({kind})"
    if len(description) > 70:
        description = d["name"]
    assert len(d["name"]) <= 50, d["name"]
    lines = [f"{d['id']} {d['material']} {d['ext']} {d['coll']} {d['ls_bits']} {d['ls']} "
             f"{d['ct_bits']} {d['ct']} {d['rule_bits']} {d['rule']} {d['calc']}",
             f"«{d['name']}» «{description}» «{help_key(d)}»",
             f"{r} {g} {b}"]
    lines += d["options"]
    lines.append("-1")
    lines.append(str(len(d["objects"])))
    lines += [f"{ty} {mode} «{label}»" for ty, mode, label in d["objects"]]
    lines.append("1.0")
    return "\n".join(lines)


def structure():
    out = ["#STRUCTURE"]
    for group, codes in GROUPS:
        out.append(f"* «{group}» [1 0 2 6 7]")
        out.append("{")
        for label, code in codes:
            ids = [d["id"] for d in TYPES if d["code"] == code]
            out.append(f"  * «{label}» [0 0 2 6 7]")
            out.append("  {")
            out += [f"    + {i} [0 {3 if i in (121, 122, 123, 221, 222) else 0} 2 6 7]" for i in ids]
            out.append("  }")
        out.append("}")
    out.append("#")
    return "\n".join(out)


def definition_file():
    parts = ["«NACHWEIS.HLP»"] + [type_entry(d) for d in TYPES]
    parts.append("#COLORS\n0 0 0 0\n1 255 255 255\n2 0 0 160\n3 128 64 0\n4 0 96 0\n"
                 "5 96 96 96\n6 255 251 240\n7 192 220 255\n-1 0 0 0")
    parts.append(structure())
    return "\n".join(parts) + "\n"


def help_file():
    out = ["# NACHWEIS.HLP - Hilfetexte der Nachweisverwaltung",
           "#",
           "# Format: Codepage 850, \"@topic NAME\", optional \"@title\",",
           "# dann der Text bis zum nächsten \"@topic\".", ""]
    for key, title, text in GLOBAL_TOPICS:
        out += [f"@topic {key}", f"@title {title}", text, ""]
    for d in TYPES:
        out += [f"@topic {help_key(d)}", f"@title {d['name']}",
                f"Nachweistyp {d['id']} ({d['code']}).", ""]
    return "\n".join(out)


def docs_table():
    rows = ["| id | name | code | material | rule | limit state | combination type | calculation | "
            "extremal | collectives | why |",
            "|---|---|---|---|---|---|---|---|---|---|---|"]
    for d in TYPES:
        rows.append(f"| {d['id']} | {d['name']} | {d['code']} | {MATERIAL_TEXT[d['material']]} | "
                    f"{d['rule']} | {d['ls']} | {d['ct']} | {d['calc']} | {d['ext']} | {d['coll']} | "
                    f"{d['why']} |")
    return "\n".join(rows) + "\n"


def main():
    (ROOT / "data/private/nachweis.def").write_bytes(definition_file().encode("cp850"))
    (ROOT / "data/private/NACHWEIS.HLP").write_bytes(help_file().encode("cp850"))
    doc = ROOT / "docs/proof-types.md"
    text = doc.read_text(encoding="utf-8")
    begin, end = "<!-- types begin -->\n", "<!-- types end -->"
    a, b = text.index(begin) + len(begin), text.index(end)
    doc.write_text(text[:a] + docs_table() + text[b:], encoding="utf-8")


if __name__ == "__main__":
    main()
