// The parameters a new Plun job must hold, in creation order, written out as a plain text table.
#pragma once

// One row per line: number | name | type | default | flags | allowed values (the format of
// zxSchemaExpect.h).
inline constexpr const char* kPlunExpected = R"(
1  | *JOBID                     | long      | 1        | 0x0  | none
2  | Name                       | string    | empty    | 0x0  | none
3  | JobType                    | string    | Plun     | 0x2  | none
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
23 | Type                       | int          | 1                      | 0x20 | {2, 3}
24 | AutoToolUpdate             | short        | 0                      | 0x0  | {0, 1}
25 | ToolRef                    | short        | 1                      | 0x20 | {2, 1}
26 | SpindleRPM                 | double       | 2000                   | 0x20 | > -0.000001
27 | FeedrateXY                 | double       | 200                    | 0x20 | > 0
28 | FeedrateZ                  | double       | 50                     | 0x20 | > 0
29 | Coolant                    | short        | 1                      | 0x20 | {0, 1, 3, 4}
30 | Coolant2                   | string       | empty                  | 0x20 | none
31 | ReducingZAngle             | double       | 15                     | 0x20 | > -0.000001 and < 90
32 | ReducedFeedrate            | double       | 100                    | 0x20 | > 0
33 | RapidRetract               | short        | 1                      | 0x20 | {0, 1}
34 | RetractFeedrate            | double       | 350                    | 0xA1 | > 0
35 | PlunStrat                  | short        | 1                      | 0x20 | {1, 2}
36 | *BEARBEITRICHT             | short        | 1                      | 0x20 | {1, 2}
37 | *INV_RICHT                 | short        | 0                      | 0x20 | {0, 1}
38 | *INV_ZUST                  | short        | 0                      | 0x20 | {0, 1}
39 | *FINISH_PASS               | short        | 0                      | 0x20 | {0, 1, 2}
40 | Profile                    | contours     | empty                  | 0x20 | none
41 | PrfRes                     | string       | mtol*0.1               | 0x20 | none
42 | *OBERFL                    | double       | 0                      | 0x20 | none
43 | *TIEF                      | double       | -10                    | 0x20 | none
44 | *SICHEBENE                 | double       | 20                     | 0x20 | none
45 | *SICHDIST                  | double       | 5                      | 0x20 | > -0.000001
46 | StepPathN                  | double       | 1                      | 0x20 | > 0
47 | StepPathB                  | double       | 1                      | 0x21 | > 0
48 | StepSide                   | double       | 1                      | 0x20 | > 0
49 | *AUFMASS                   | double       | 1                      | 0x20 | none
50 | *OUTSIDE_IN                | short        | 0                      | 0x20 | {0, 1}
51 | *MACRO_ERAD                | double       | 3                      | 0x20 | > -0.000001
52 | RetractLengthSaved         | double       | 3                      | 0x1  | none
53 | *MACRO_EWIN                | double       | 3                      | 0x20 | > 0 and < 90.000001
54 | Boundary                   | contours     | empty                  | 0x20 | none
55 | *BOUND_MODE                | short        | 1                      | 0x22 | {0, 1, 2, 3}
56 | BoundaryOffset             | double       | 0                      | 0x21 | none
57 | BndRes                     | string       | mtol*10                | 0x20 | none
58 | Plungepoints               | contours     | empty                  | 0x20 | none
59 | ApproxRes                  | string       | mtol|mtol*0.1|mtol*0.1 | 0x20 | none
60 | AddSurfs                   | surfaces     | empty                  | 0x20 | none
61 | SafeSrfRes                 | string       | mtol                   | 0x20 | none
62 | Holdercheck                | short        | 0                      | 0x20 | {0, 1, 2}
63 | HoldercheckMode            | short        | 0                      | 0x21 | {0, 2, 3, 4}
64 | HolderClearance            | double       | 0.2                    | 0x21 | > 0
65 | HeadClearance              | double       | 0.2                    | 0x21 | > 0
66 | HCClearanceFactor          | double       | 0                      | 0x21 | > -0.000001
67 | *PRECISION                 | double       | 0.01                   | 0x20 | > 0.000001
68 | *MIN_STEPDOWN              | double       | 0.01                   | 0x20 | > 0.000001
69 | NcStop                     | short        | 0                      | 0x20 | {0, 1}
70 | CheckPlane                 | short        | 1                      | 0x22 | {0, 1}
71 | AllowMultipleFrames        | short        | 1                      | 0x2  | none)";
