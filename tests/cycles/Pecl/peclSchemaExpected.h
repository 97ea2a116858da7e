// The parameters a new Pecl job must hold, in creation order, written out as a plain text table.
#pragma once

// One row per line: number | name | type | default | flags | allowed values (the format of
// zxSchemaExpect.h).
inline constexpr const char* kPeclExpected = R"(
1  | *JOBID                     | long     | 1                      | 0x0  | none
2  | Name                       | string   | empty                  | 0x0  | none
3  | JobType                    | string   | Pecl                   | 0x2  | none
4  | *COMMENT                   | string   | empty                  | 0x20 | none
5  | JobState                   | int      | 2                      | 0x0  | none
6  | G0Color                    | uint     | 255                    | 0x0  | none
7  | G1Color                    | uint     | 65535                  | 0x0  | none
8  | collColor                  | uint     | 16711935               | 0x0  | none
9  | tAxesColor                 | uint     | 16711680               | 0x0  | none
10 | tAxesSize                  | uint     | 0                      | 0x0  | {0, 1, 2, 3}
11 | collSize                   | uint     | 1                      | 0x0  | {0, 1, 2, 3}
12 | TFBIncHead                 | short    | 0                      | 0x20 | {0, 1}
13 | TFBPointEnable             | bool     | false                  | 0x20 | none
14 | TFBPoint                   | point    | empty                  | 0x20 | none
15 | TFBPointEnable2            | bool     | false                  | 0x20 | none
16 | TFBPoint2                  | point    | empty                  | 0x20 | none
17 | PofAutoCheckPrecision      | double   | 0.08                   | 0x1  | > 0
18 | PofAutoCheckModelPrecision | double   | 0.064                  | 0x1  | > 0
19 | PofAutoCheckTip            | short    | 1                      | 0x1  | {0, 1}
20 | PofAutoCheckTipTol         | short    | 1                      | 0x1  | {0, 1}
21 | PofAutoCheckHolder         | short    | 1                      | 0x1  | {0, 1}
22 | PofAutoCheckStep           | double   | 0.8                    | 0x1  | > 0
23 | Type                       | int      | 1                      | 0x20 | {1, 2, 3}
24 | AutoToolUpdate             | short    | 0                      | 0x0  | {0, 1}
25 | ToolRef                    | short    | 1                      | 0x20 | {2, 1}
26 | SpindleRPM                 | double   | 2000                   | 0x20 | > -0.000001
27 | FeedrateXY                 | double   | 200                    | 0x20 | > 0
28 | FeedrateZ                  | double   | 50                     | 0x20 | > 0
29 | Coolant                    | short    | 1                      | 0x20 | {0, 1, 3, 4}
30 | Coolant2                   | string   | empty                  | 0x20 | none
31 | ReducingZAngle             | double   | 15                     | 0x20 | > -0.000001 and < 90
32 | ReducedFeedrate            | double   | 100                    | 0x20 | > 0
33 | ReftoolDiameter            | double   | 12                     | 0x20 | > 0
34 | *CLIMB                     | short    | 0                      | 0x20 | {0, 1}
35 | *SLOPE_MODE                | short    | 0                      | 0x20 | {0, 1, 2, 3}
36 | *SLOPE_ANGLE               | double   | 60                     | 0x21 | > 0 and < 90
37 | ZLevelSearchStrat          | short    | 0                      | 0x20 | {0, 1}
38 | UseAddFeeds                | short    | 1                      | 0x0  | {0, 1}
39 | *OBERFL                    | double   | 0                      | 0x20 | none
40 | *TIEF                      | double   | -10                    | 0x20 | none
41 | *SICHEBENE                 | double   | 20                     | 0x20 | none
42 | *SICHDIST                  | double   | 5                      | 0x20 | > -0.000001
43 | *AUFMASS                   | double   | 0                      | 0x20 | none
44 | AllowNegativeAllowance     | short    | 0                      | 0x0  | none
45 | *ZUST_EILGANG              | short    | 1                      | 0x20 | {0, 1}
46 | *STOCK_HEIGHT              | double   | 0                      | 0x20 | none
47 | *STEP_DOWN                 | double   | 0                      | 0x20 | none
48 | *MACRO_START               | short    | 2                      | 0x20 | {1, 2, 3}
49 | *MACRO_SRAD                | double   | 3                      | 0x20 | > -0.000001
50 | *MACRO_END                 | short    | 2                      | 0x20 | {1, 2, 3}
51 | *MACRO_ERAD                | double   | 3                      | 0x20 | > -0.000001
52 | MacAppFeed                 | double   | 200                    | 0xA0 | > -0.000001
53 | MacRetFeed                 | double   | 200                    | 0xA0 | > -0.000001
54 | Boundary                   | contours | empty                  | 0x20 | none
55 | *BOUND_MODE                | short    | 0                      | 0x20 | {0, 1}
56 | BoundaryOffset             | double   | 0                      | 0x20 | none
57 | BndRes                     | string   | mtol*10                | 0x20 | none
58 | ApproxRes                  | string   | mtol|mtol*0.1|mtol*0.1 | 0x20 | none
59 | AddSurfs                   | surfaces | empty                  | 0x20 | none
60 | SafeSrfRes                 | string   | mtol                   | 0x20 | none
61 | Holdercheck                | short    | 0                      | 0x20 | {0, 1, 2}
62 | HoldercheckMode            | short    | 0                      | 0x21 | {0, 2, 3, 4}
63 | HolderClearance            | double   | 0.2                    | 0x21 | > 0
64 | HeadClearance              | double   | 0.2                    | 0x21 | > 0
65 | HCClearanceFactor          | double   | 0                      | 0x21 | > -0.000001
66 | *PRECISION                 | double   | 0.05                   | 0x20 | > 0.000001
67 | *STEP_MAX                  | double   | 100                    | 0x20 | > 0.0001
68 | *RIF_TOL                   | double   | 0.05                   | 0x20 | none
69 | NcStop                     | short    | 0                      | 0x20 | {0, 1}
70 | CheckPlane                 | short    | 1                      | 0x22 | {0, 1}
71 | AllowMultipleFrames        | short    | 1                      | 0x2  | none
)";
