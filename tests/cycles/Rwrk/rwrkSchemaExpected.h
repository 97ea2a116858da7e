// The parameters a new Rwrk job must hold, in creation order, written out as a plain text table.
#pragma once

// One row per line: number | name | type | default | flags | allowed values (the format of
// zxSchemaExpect.h).
inline constexpr const char* kRwrkExpected = R"(
1  | *JOBID                     | long      | 1        | 0x0  | none
2  | Name                       | string    | empty    | 0x0  | none
3  | JobType                    | string    | Rwrk     | 0x2  | none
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
26 | SpindleRPM                 | double    | 2000     | 0x20 | > -0.000001
27 | FeedrateXY                 | double    | 200      | 0x20 | > 0
28 | FeedrateZ                  | double    | 50       | 0x20 | > 0
29 | Coolant                    | short     | 1        | 0x20 | {0, 1, 3, 4}
30 | Coolant2                   | string    | empty    | 0x20 | none
31 | ReducingZAngle             | double    | 15       | 0x20 | > -0.000001 and < 90
32 | ReducedFeedrate            | double    | 100      | 0x20 | > 0
33 | *CONNECT_SMOOTH            | short     | 0        | 0x20 | {0, 1}
34 | UseAddFeeds                | short     | 1        | 0x0  | {0, 1}
35 | LayerToHandle              | int       | 36       | 0x20 | {31, 36}
36 | *ZOFFSET                   | double    | 0        | 0x20 | none
37 | *SICHEBENE                 | double    | 20       | 0x20 | none
38 | *SICHDIST                  | double    | 5        | 0x20 | none
39 | *ZUST_EILGANG              | short     | 0        | 0x20 | {0, 1}
40 | *MACRO_START               | short     | 2        | 0x20 | {1, 2, 3}
41 | *MACRO_SRAD                | double    | 3        | 0x20 | > -0.000001
42 | *MACRO_END                 | short     | 2        | 0x20 | {1, 2, 3}
43 | *MACRO_ERAD                | double    | 3        | 0x20 | > -0.000001
44 | MacAppFeed                 | double    | 200      | 0xa0 | > -0.000001
45 | MacRetFeed                 | double    | 200      | 0xa0 | > -0.000001
46 | Boundary                   | contours  | empty    | 0x20 | none
47 | BoundaryOffset             | double    | 0        | 0x20 | none
48 | BndRes                     | string    | mtol*10  | 0x20 | none
49 | ClipOffset                 | double    | 0        | 0x20 | none
50 | ClipSurfaces               | surfaces  | empty    | 0x20 | none
51 | ClipTolerance              | string    | mtol     | 0x20 | none
52 | ModelCheck                 | short     | 1        | 0x20 | {0, 1}
53 | ApproxRes                  | string    | mtol|mtol*0.1|mtol*0.1 | 0x20 | none
54 | AddSurfs                   | surfaces  | empty    | 0x20 | none
55 | SafeSrfRes                 | string    | mtol     | 0x20 | none
56 | Holdercheck                | short     | 0        | 0x20 | {0, 1, 2}
57 | HoldercheckMode            | short     | 0        | 0x21 | {0, 2, 3, 4}
58 | HolderClearance            | double    | 0.2      | 0x21 | > 0
59 | HeadClearance              | double    | 0.2      | 0x21 | > 0
60 | HCClearanceFactor          | double    | 0        | 0x21 | > -0.000001
61 | TaperedToolCheck           | short     | 1        | 0x20 | {0, 1}
62 | *PRECISION                 | double    | 0.05     | 0x20 | > 0
63 | *SICH_MAXDIST              | double    | 10       | 0x20 | > 0.0001
64 | NcStop                     | short     | 0        | 0x20 | {0, 1}
65 | ParSort                    | short     | 0        | 0x20 | {0, 1}
66 | CheckPlane                 | short     | 1        | 0x22 | {0, 1}
67 | AllowMultipleFrames        | short     | 1        | 0x2  | none
)";
