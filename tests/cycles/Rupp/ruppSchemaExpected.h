// The parameters a new Rupp job must hold, in creation order, written out as a plain text table.
#pragma once

// One row per line: number | name | type | default | flags | allowed values (the format of
// zxSchemaExpect.h). "pointdata" empty is a plunge point that is not valid.
inline constexpr const char* kRuppExpected = R"(
1  | *JOBID                     | long      | 1        | 0x0  | none
2  | Name                       | string    | empty    | 0x0  | none
3  | JobType                    | string    | Rupp     | 0x2  | none
4  | *COMMENT                   | string    | empty    | 0x20 | none
5  | JobState                   | int       | 2        | 0x0  | none
6  | G0Color                    | uint      | 255      | 0x0  | none
7  | G1Color                    | uint      | 65535    | 0x0  | none
8  | collColor                  | uint      | 16711935 | 0x0  | none
9  | tAxesColor                 | uint      | 16711680 | 0x0  | none
10 | tAxesSize                  | uint      | 0        | 0x0  | {0, 1, 2, 3}
11 | collSize                   | uint      | 1        | 0x0  | {0, 1, 2, 3}
12 | TFBIncHead                 | short     | 0        | 0x20 | {0, 1}
13 | TFBPointEnable             | bool      | false    | 0x20 | none
14 | TFBPoint                   | point     | empty    | 0x20 | none
15 | TFBPointEnable2            | bool      | false    | 0x20 | none
16 | TFBPoint2                  | point     | empty    | 0x20 | none
17 | PofAutoCheckPrecision      | double    | 0.08     | 0x1  | > 0
18 | PofAutoCheckModelPrecision | double    | 0.064    | 0x1  | > 0
19 | PofAutoCheckTip            | short     | 1        | 0x1  | {0, 1}
20 | PofAutoCheckTipTol         | short     | 1        | 0x1  | {0, 1}
21 | PofAutoCheckHolder         | short     | 1        | 0x1  | {0, 1}
22 | PofAutoCheckStep           | double    | 0.8      | 0x1  | > 0
23 | Type                       | int       | 1        | 0x20 | {1, 2, 3}
24 | AutoToolUpdate             | short     | 0        | 0x0  | {0, 1}
25 | ToolRef                    | short     | 1        | 0x20 | {2, 1}
26 | considerTooltype           | short     | 0        | 0x21 | {0, 1}
27 | SpindleRPM                 | double    | 2000     | 0x20 | > -0.000001
28 | FeedrateXY                 | double    | 200      | 0x20 | > 0
29 | FeedrateZ                  | double    | 50       | 0x20 | > 0
30 | Coolant                    | short     | 1        | 0x20 | {0, 1, 3, 4}
31 | Coolant2                   | string    | empty    | 0x20 | none
32 | ReducingZAngle             | double    | 15       | 0x20 | > -0.000001 and < 90
33 | ReducedFeedrate            | double    | 100      | 0x20 | > 0
34 | *BEARBEITRICHT             | short     | 1        | 0x20 | {1, 2, 3}
35 | *CLEAR_ANGLE               | double    | 0        | 0x20 | > -0.000001 and < 360
36 | *STEP_STRATEGY             | short     | 0        | 0x20 | {0, 1}
37 | *FINISH_PASS               | short     | 1        | 0x20 | {0, 1, 3}
38 | *CLIMB                     | short     | 1        | 0x21 | {1, 2}
39 | Stockmode                  | short     | 0        | 0x21 | {0, 1, 2}
40 | *INFEED_RADIUS             | double    | 1        | 0x21 | > -0.000001
41 | *FILLET_RADIUS             | double    | 1        | 0x21 | > -0.000001
42 | *FILLET_CORNERS            | short     | 0        | 0x21 | {0, 1}
43 | UseAddFeeds                | short     | 1        | 0x0  | {0, 1}
44 | *OBERFL                    | double    | 0        | 0x20 | none
45 | *TIEF                      | double    | -10      | 0x20 | none
46 | *SICHEBENE                 | double    | 20       | 0x20 | none
47 | *SICHDIST                  | double    | 5        | 0x20 | > -0.000001
48 | Stepfactor                 | double    | 0.5      | 0x20 | > 0 and < 1
49 | *VERTZUSTEL                | double    | 1        | 0x20 | > 0.000001
50 | *AUFMASS                   | double    | 0        | 0x20 | none
51 | AllowNegativeAllowance     | short     | 0        | 0x0  | none
52 | HorizontalOffset           | double    | 0        | 0x20 | none
53 | *ZUST_EILGANG              | short     | 0        | 0x20 | {0, 1}
54 | *STEP_MODE                 | short     | 0        | 0x20 | {0, 2, 3}
55 | *PLANES_ONLY               | short     | 0        | 0x21 | {0, 1}
56 | PlaneFactor                | double    | 0.5      | 0x21 | >= 0
57 | *MACRO_START               | short     | 2        | 0x20 | {1, 2, 3, 8}
58 | *MACRO_SRAD                | double    | 3        | 0x20 | > -0.000001
59 | *MACRO_END                 | short     | 2        | 0x20 | {1, 2, 3}
60 | *MACRO_ERAD                | double    | 3        | 0x20 | > -0.000001
61 | *MACRO_TMODE               | short     | 1        | 0x20 | {1, 2, 3}
62 | *MACRO_TSWIN               | double    | 10       | 0x21 | > 0 and < 90
63 | *MACRO_TRAD                | double    | 3        | 0x21 | > 0.0001
64 | MacAppFeed                 | double    | 200      | 0xa0 | > -0.000001
65 | MacRetFeed                 | double    | 200      | 0xa0 | > -0.000001
66 | Boundary                   | contours  | empty    | 0x20 | none
67 | Plungepoint                | pointdata | empty    | 0x20 | none
68 | *BOUND_MODE                | short     | 2        | 0x20 | {0, 2, 3}
69 | BoundaryOffset             | double    | 0        | 0x21 | none
70 | BndRes                     | string    | mtol*10  | 0x20 | none
71 | ApproxRes                  | string    | mtol|mtol*0.1|mtol*0.1 | 0x20 | none
72 | *MULTI_POLY                | short     | 0        | 0x20 | {0, 1}
73 | AddSurfs                   | surfaces  | empty    | 0x20 | none
74 | SafeSrfRes                 | string    | mtol     | 0x20 | none
75 | Holdercheck                | short     | 0        | 0x20 | {0, 1, 2}
76 | HoldercheckMode            | short     | 0        | 0x21 | {0, 2, 4}
77 | HolderClearance            | double    | 0.2      | 0x21 | > 0
78 | HeadClearance              | double    | 0.2      | 0x21 | > 0
79 | HCClearanceFactor          | double    | 0        | 0x21 | > -0.000001
80 | *GENERATE_ARCS             | short     | 0        | 0x20 | {0, 1}
81 | *PRECISION                 | double    | 0.05     | 0x20 | > 0.000001
82 | AllowTrochoide             | short     | 0        | 0x20 | {0, 1}
83 | FullcutStrategy            | short     | 0        | 0x20 | {0, 1}
84 | TrochoideMaxRadius         | double    | 2        | 0x21 | > 0
85 | TrochoideMinRadius         | double    | 0.2      | 0x21 | > 0
86 | TrochoideMaxStep           | double    | 0.5      | 0x21 | > 0
87 | TrochoideMinStep           | double    | 0.1      | 0x21 | > 0
88 | TrochoideRadiusFactor      | double    | 1.25     | 0x21 | > 1
89 | TrochoideStepFactor        | double    | 1.25     | 0x21 | > 1
90 | *SKIP_SMALL_POCKETS        | short     | 1        | 0x20 | {0, 1}
91 | *SKIP_FACTOR               | double    | 1        | 0x20 | > 0
92 | NcStop                     | short     | 0        | 0x20 | {0, 1}
93 | CheckPlane                 | short     | 1        | 0x22 | {0, 1}
94 | AllowMultipleFrames        | short     | 1        | 0x2  | none
)";
