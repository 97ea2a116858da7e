// The parameters a new Stoc job must hold, in creation order, written out as a plain text table.
#pragma once

// One row per line: number | name | type | default | flags | allowed values (the format of
// zxSchemaExpect.h).
inline constexpr const char* kStocExpected = R"(
1  | *JOBID                 | long     | 1        | 0x0  | none
2  | Name                   | string   | empty    | 0x0  | none
3  | JobType                | string   | Stoc     | 0x2  | none
4  | *COMMENT               | string   | empty    | 0x20 | none
5  | JobState               | int      | 2        | 0x0  | none
6  | G0Color                | uint     | 255      | 0x0  | none
7  | G1Color                | uint     | 65535    | 0x0  | none
8  | collColor              | uint     | 16711935 | 0x0  | none
9  | tAxesColor             | uint     | 16711680 | 0x0  | none
10 | tAxesSize              | uint     | 0        | 0x0  | {0, 1, 2, 3}
11 | collSize               | uint     | 1        | 0x0  | {0, 1, 2, 3}
12 | Type                   | int      | 1        | 0x20 | {1, 2, 3}
13 | AutoToolUpdate         | short    | 0        | 0x0  | {0, 1}
14 | ToolRef                | short    | 1        | 0x20 | {2, 1}
15 | considerTooltype       | short    | 0        | 0x21 | {0, 1}
16 | SpindleRPM             | double   | 2000     | 0x20 | > -0.000001
17 | FeedrateXY             | double   | 200      | 0x20 | > 0
18 | FeedrateZ              | double   | 50       | 0x20 | > 0
19 | Coolant                | short    | 1        | 0x20 | {0, 1, 3, 4}
20 | Coolant2               | string   | empty    | 0x20 | none
21 | ReducingZAngle         | double   | 15       | 0x20 | > -0.000001 and < 90
22 | ReducedFeedrate        | double   | 100      | 0x20 | > 0
23 | *BEARBEITRICHT         | short    | 1        | 0x20 | {1, 2, 3}
24 | *STEP_STRATEGY         | short    | 0        | 0x20 | {0, 1}
25 | *FINISH_PASS           | short    | 1        | 0x20 | {0, 1}
26 | *CLIMB                 | short    | 1        | 0x21 | {1, 2}
27 | Stockmode              | short    | 0        | 0x21 | {0, 1, 2, 3}
28 | *INFEED_RADIUS         | double   | 1        | 0x21 | > -0.000001
29 | *FILLET_RADIUS         | double   | 1        | 0x21 | > -0.000001
30 | *FILLET_CORNERS        | short    | 0        | 0x21 | {0, 1}
31 | UseAddFeeds            | short    | 1        | 0x0  | {0, 1}
32 | *OBERFL                | double   | 0        | 0x20 | none
33 | *TIEF                  | double   | -10      | 0x20 | none
34 | *SICHEBENE             | double   | 20       | 0x20 | none
35 | *SICHDIST              | double   | 5        | 0x20 | > -0.000001
36 | *ZUST_EILGANG          | short    | 0        | 0x20 | {0, 1}
37 | Stepfactor             | double   | 0.5      | 0x20 | > 0 and < 1
38 | *VERTZUSTEL            | double   | 1        | 0x20 | > 0
39 | *AUFMASS               | double   | 0        | 0x20 | none
40 | AllowNegativeAllowance | short    | 0        | 0x0  | none
41 | *MACRO_START           | short    | 2        | 0x20 | {1, 2, 3, 8}
42 | *MACRO_SRAD            | double   | 3        | 0x20 | >= 0
43 | *MACRO_END             | short    | 2        | 0x20 | {1, 2, 3}
44 | *MACRO_ERAD            | double   | 3        | 0x20 | >= 0
45 | *MACRO_TMODE           | short    | 1        | 0x20 | {1, 2, 3}
46 | *MACRO_TSWIN           | double   | 10       | 0x21 | > 0 and < 90
47 | *MACRO_TRAD            | double   | 3        | 0x21 | > 0.0001
48 | MacAppFeed             | double   | 200      | 0xa0 | > -0.000001
49 | MacRetFeed             | double   | 200      | 0xa0 | > -0.000001
50 | Boundary               | contours | empty    | 0x20 | none
51 | *BOUND_MODE            | short    | 2        | 0x20 | {0, 2, 3}
52 | BoundaryOffset         | double   | 0        | 0x21 | none
53 | BndRes                 | string   | mtol*10  | 0x20 | none
54 | ApproxRes              | string   | mtol|mtol*0.1|mtol*0.1 | 0x20 | none
55 | AddSurfs               | surfaces | empty    | 0x20 | none
56 | SafeSrfRes             | string   | mtol     | 0x20 | none
57 | Holdercheck            | short    | 0        | 0x20 | {0, 1, 2}
58 | HoldercheckMode        | short    | 0        | 0x21 | {0, 2, 4}
59 | HolderClearance        | double   | 0.2      | 0x21 | > 0
60 | HeadClearance          | double   | 0.2      | 0x21 | > 0
61 | HCClearanceFactor      | double   | 0        | 0x21 | > -0.000001
62 | UseMinG0Dist           | short    | 0        | 0x20 | {0, 1}
63 | *SICH_MAXDIST          | double   | 5        | 0x21 | > 0.0001
64 | *GENERATE_ARCS         | short    | 0        | 0x20 | {0, 1}
65 | *PRECISION             | double   | 0.05     | 0x20 | > 0.000001
66 | *SKIP_SMALL_POCKETS    | short    | 1        | 0x20 | {0, 1}
67 | *SKIP_FACTOR           | double   | 1        | 0x20 | > 0
68 | NcStop                 | short    | 0        | 0x20 | {0, 1}
69 | AllowMultipleFrames    | short    | 1        | 0x2  | none
)";
