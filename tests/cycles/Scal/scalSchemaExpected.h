// The parameters a new Scal job must hold, in creation order, written out as a plain text table.
#pragma once

// One row per line: number | name | type | default | flags | allowed values (the format of
// zxSchemaExpect.h).
inline constexpr const char* kScalExpected = R"(
1  | *JOBID                     | long     | 1                      | 0x0  | none
2  | Name                       | string   | empty                  | 0x0  | none
3  | JobType                    | string   | Scal                   | 0x2  | none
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
33 | *BEARBEITRICHT             | short    | 3                      | 0x20 | {3, 9}
34 | Profile                    | contours | empty                  | 0x20 | none
35 | Offset                     | double   | 0                      | 0x20 | none
36 | ProfilesFlow               | contours | empty                  | 0x21 | none
37 | PrfRes                     | string   | mtol*0.9               | 0x20 | none
38 | TopFromProfile             | short    | 0                      | 0x20 | {0, 1}
39 | *INV_RICHT                 | short    | 1                      | 0x20 | {0, 1}
40 | *INV_ZUST                  | short    | 0                      | 0x20 | {0, 1}
41 | ConncectFactor             | double   | 0                      | 0x20 | none
42 | SkipFirstPath              | short    | 0                      | 0x20 | {0, 1}
43 | SyncStrategy               | short    | 0                      | 0x20 | {0, 1}
44 | Synclines                  | contours | empty                  | 0x21 | none
45 | RevProf1                   | short    | 0                      | 0x21 | {0, 1}
46 | RevProf2                   | short    | 0                      | 0x21 | {0, 1}
47 | InfeedMode                 | short    | 1                      | 0x21 | {1, 2, 3, 4, 5}
48 | InfeedFeedrate             | double   | 200                    | 0xA0 | > -0.000001
49 | UseAddFeeds                | short    | 1                      | 0x0  | {0, 1}
50 | *TIEF                      | double   | -10                    | 0x20 | none
51 | *SICHEBENE                 | double   | 20                     | 0x20 | none
52 | *SICHDIST                  | double   | 5                      | 0x20 | > -0.000001
53 | *HORIZUSTELL               | double   | 1                      | 0x20 | none
54 | *AUFMASS                   | double   | 0                      | 0x20 | none
55 | AllowNegativeAllowance     | short    | 0                      | 0x0  | none
56 | HorizontalOffset           | double   | 0                      | 0x20 | none
57 | *ZUST_EILGANG              | short    | 1                      | 0x20 | {0, 1}
58 | *MACRO_START               | short    | 2                      | 0x20 | {1, 2, 3}
59 | *MACRO_SRAD                | double   | 3                      | 0x20 | >= 0
60 | *MACRO_END                 | short    | 2                      | 0x20 | {1, 2, 3}
61 | *MACRO_ERAD                | double   | 3                      | 0x20 | >= 0
62 | *MACRO_RETURN              | short    | 1                      | 0x20 | {1, 2}
63 | *MACRO_NORMAL              | short    | 0                      | 0x20 | {0, 1}
64 | MacAppFeed                 | double   | 200                    | 0xA0 | > -0.000001
65 | MacRetFeed                 | double   | 200                    | 0xA0 | > -0.000001
66 | MillingSurfaces            | surfaces | empty                  | 0x20 | none
67 | MillingSurfaceBoundaries   | contours | empty                  | 0x20 | none
68 | MSurfRes                   | string   | mtol                   | 0x20 | none
69 | MSurfBndRes                | string   | mtol                   | 0x20 | none
70 | ApproxRes                  | string   | mtol|mtol*0.1|mtol*0.1 | 0x20 | none
71 | AddSurfs                   | surfaces | empty                  | 0x20 | none
72 | SafeSrfRes                 | string   | mtol                   | 0x20 | none
73 | *MULTI_POLY                | short    | 0                      | 0x20 | {0, 1}
74 | Holdercheck                | short    | 0                      | 0x20 | {0, 1, 2}
75 | HoldercheckMode            | short    | 0                      | 0x21 | {0, 2, 3, 4}
76 | HolderClearance            | double   | 0.2                    | 0x21 | > 0
77 | HeadClearance              | double   | 0.2                    | 0x21 | > 0
78 | HCClearanceFactor          | double   | 0                      | 0x21 | > -0.000001
79 | TaperedToolCheck           | short    | 1                      | 0x20 | {0, 1}
80 | *PRECISION                 | double   | 0.05                   | 0x20 | > 0.000001
81 | *STEP_MAX                  | double   | 100                    | 0x20 | > 0.0001
82 | *SICH_MAXDIST              | double   | 10                     | 0x20 | > 0.0001
83 | NcStop                     | short    | 0                      | 0x20 | {0, 1}
84 | CheckPlane                 | short    | 1                      | 0x22 | {0, 1}
85 | AllowMultipleFrames        | short    | 1                      | 0x2  | none
)";
