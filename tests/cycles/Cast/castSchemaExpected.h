// The parameters a new Cast job must hold, in creation order, written out as a plain text table.
#pragma once

// One row per line: number | name | type | default | flags | allowed values.
// Types: long, string, int, uint, short, bool, double, point, contours, surfaces. "empty" is the value
// as its type constructs it. Allowed: none, {a, b, ...} in list order, "> a", ">= a", "< a", and
// "> a and < b".
inline constexpr const char* kCastExpected = R"(
1  | *JOBID                     | long     | 1        | 0x0  | none
2  | Name                       | string   | empty    | 0x0  | none
3  | JobType                    | string   | Cast     | 0x2  | none
4  | *COMMENT                   | string   | empty    | 0x20 | none
5  | JobState                   | int      | 2        | 0x0  | none
6  | G0Color                    | uint     | 255      | 0x0  | none
7  | G1Color                    | uint     | 65535    | 0x0  | none
8  | collColor                  | uint     | 16711935 | 0x0  | none
9  | tAxesColor                 | uint     | 16711680 | 0x0  | none
10 | tAxesSize                  | uint     | 0        | 0x0  | {0, 1, 2, 3}
11 | collSize                   | uint     | 1        | 0x0  | {0, 1, 2, 3}
12 | TFBIncHead                 | short    | 0        | 0x20 | {0, 1}
13 | TFBPointEnable             | bool     | false    | 0x20 | none
14 | TFBPoint                   | point    | empty    | 0x20 | none
15 | TFBPointEnable2            | bool     | false    | 0x20 | none
16 | TFBPoint2                  | point    | empty    | 0x20 | none
17 | PofAutoCheckPrecision      | double   | 0.08     | 0x1  | > 0
18 | PofAutoCheckModelPrecision | double   | 0.064    | 0x1  | > 0
19 | PofAutoCheckTip            | short    | 1        | 0x1  | {0, 1}
20 | PofAutoCheckTipTol         | short    | 1        | 0x1  | {0, 1}
21 | PofAutoCheckHolder         | short    | 1        | 0x1  | {0, 1}
22 | PofAutoCheckStep           | double   | 0.8      | 0x1  | > 0
23 | Type                       | int      | 1        | 0x20 | {1, 2, 3}
24 | AutoToolUpdate             | short    | 0        | 0x0  | {0, 1}
25 | ToolRef                    | short    | 1        | 0x20 | {2, 1}
26 | considerTooltype           | short    | 0        | 0x21 | {0, 1}
27 | SpindleRPM                 | double   | 2000     | 0x20 | > -0.000001
28 | FeedrateXY                 | double   | 200      | 0x20 | > 0
29 | FeedrateZ                  | double   | 50       | 0x20 | > 0
30 | Coolant                    | short    | 1        | 0x20 | {0, 1, 3, 4}
31 | Coolant2                   | string   | empty    | 0x20 | none
32 | ReducingZAngle             | double   | 15       | 0x20 | > -0.000001 and < 90
33 | ReducedFeedrate            | double   | 100      | 0x20 | > 0
34 | UseAddFeeds                | short    | 1        | 0x0  | {0, 1}
35 | *STEP_STRATEGY             | short    | 0        | 0x20 | {0, 1}
36 | *CLIMB                     | short    | 2        | 0x20 | {1, 2}
37 | Stockmode                  | short    | 0        | 0x20 | {0, 1, 2}
38 | *INFEED_RADIUS             | double   | 1        | 0x20 | > -0.000001
39 | *FILLET_RADIUS             | double   | 1        | 0x20 | > -0.000001
40 | *FILLET_CORNERS            | short    | 0        | 0x20 | {0, 1}
41 | *OBERFL                    | double   | 0        | 0x20 | none
42 | *TIEF                      | double   | -10      | 0x20 | none
43 | *SICHEBENE                 | double   | 20       | 0x20 | none
44 | *SICHDIST                  | double   | 5        | 0x20 | > -0.000001
45 | Stepfactor                 | double   | 0.5      | 0x20 | > 0 and < 1
46 | *VERTZUSTEL                | double   | 1        | 0x20 | > 0
47 | *GUSSAUFMASS               | double   | 10       | 0x20 | > 0
48 | *AUFMASS                   | double   | 0        | 0x20 | none
49 | AllowNegativeAllowance     | short    | 0        | 0x0  | none
50 | *STEP_MODE                 | short    | 0        | 0x20 | {0, 2}
51 | *MACRO_START               | short    | 2        | 0x21 | {1, 2, 3, 8}
52 | *MACRO_SRAD                | double   | 3        | 0x21 | > -0.000001
53 | *MACRO_END                 | short    | 2        | 0x21 | {1, 2, 3}
54 | *MACRO_ERAD                | double   | 3        | 0x21 | > -0.000001
55 | *MACRO_TMODE               | short    | 1        | 0x20 | {1, 2, 3}
56 | *MACRO_TSWIN               | double   | 10       | 0x21 | > 0 and < 90
57 | *MACRO_TRAD                | double   | 3        | 0x21 | > 0.0001
58 | MacAppFeed                 | double   | 200      | 0xA1 | > -0.000001
59 | MacRetFeed                 | double   | 200      | 0xA1 | > -0.000001
60 | Boundary                   | contours | empty    | 0x0  | none
61 | BndRes                     | string   | mtol*10  | 0x20 | none
62 | BoundaryOffset             | double   | 0        | 0x20 | none
63 | ApproxRes                  | string   | mtol|mtol*0.1|mtol*0.1 | 0x20 | none
64 | AddSurfs                   | surfaces | empty    | 0x20 | none
65 | SafeSrfRes                 | string   | mtol     | 0x20 | none
66 | Holdercheck                | short    | 0        | 0x20 | {0, 1, 2}
67 | HoldercheckMode            | short    | 0        | 0x21 | {0, 2, 4}
68 | HolderClearance            | double   | 0.2      | 0x21 | > 0
69 | HeadClearance              | double   | 0.2      | 0x21 | > 0
70 | HCClearanceFactor          | double   | 0        | 0x21 | > -0.000001
71 | *GENERATE_ARCS             | short    | 0        | 0x20 | {0, 1}
72 | *PRECISION                 | double   | 0.05     | 0x20 | > 0.000001
73 | *SKIP_SMALL_POCKETS        | short    | 1        | 0x20 | {0, 1}
74 | *SKIP_FACTOR               | double   | 1        | 0x20 | > 0
75 | NcStop                     | short    | 0        | 0x20 | {0, 1}
76 | CheckPlane                 | short    | 1        | 0x22 | {0, 1}
77 | AllowMultipleFrames        | short    | 1        | 0x2  | none
)";
