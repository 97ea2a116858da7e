// The parameters a new Curv job must hold, in creation order, written out as a plain text table.
#pragma once

// One row per line: number | name | type | default | flags | allowed values (the format of
// zxSchemaExpect.h).
inline constexpr const char* kCurvExpected = R"(
1  | *JOBID                     | long      | 1        | 0x0  | none
2  | Name                       | string    | empty    | 0x0  | none
3  | JobType                    | string    | Curv     | 0x2  | none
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
23 | Type                       | int       | 1        | 0x20 | {1, 2, 3, 16, 17}
24 | AutoToolUpdate             | short     | 0        | 0x0  | {0, 1}
25 | ToolRef                    | short     | 1        | 0x20 | {2, 1}
26 | ToolRefs                   | toolrefs  | empty    | 0x1  | none
27 | UserToolRefsEnable         | bool      | false    | 0x0  | none
28 | UserToolRef                | string    | empty    | 0x0  | none
29 | SpindleRPM                 | double    | 2000     | 0x20 | > -0.000001
30 | FeedrateXY                 | double    | 200      | 0x20 | > 0
31 | FeedrateZ                  | double    | 50       | 0x20 | > 0
32 | Coolant                    | short     | 1        | 0x20 | {0, 1, 3, 4}
33 | Coolant2                   | string    | empty    | 0x20 | none
34 | ReducingZAngle             | double    | 15       | 0x20 | > -0.000001 and < 90
35 | ReducedFeedrate            | double    | 100      | 0x20 | > 0
36 | Contour                    | contours  | empty    | 0x20 | none
37 | CntRes                     | string    | mtol     | 0x20 | none
38 | Chamferheight              | double    | 0        | 0x20 | >= 0
39 | UseAddFeeds                | short     | 1        | 0x0  | {0, 1}
40 | Toolposition               | short     | 0        | 0x20 | {0, 1, 2}
41 | *STOCK_HEIGHT              | double    | 0        | 0x20 | none
42 | *STEP_DOWN                 | double    | 0        | 0x20 | none
43 | StepStrategy               | short     | 1        | 0x20 | {1, 2, 3}
44 | *AUFMASS                   | double    | 0        | 0x21 | none
45 | *ZOFFSET                   | double    | 0        | 0x20 | none
46 | 3DFAllowance               | double    | 0        | 0x20 | none
47 | AllowNegativeAllowance     | short     | 0        | 0x0  | none
48 | TrochoidalStepover         | short     | 0        | 0x20 | {0, 1}
49 | TrochoideRadius            | double    | 2        | 0x21 | > 0
50 | TrochoideStep              | double    | 5        | 0x21 | > 0
51 | *SICHEBENE                 | double    | 20       | 0x20 | none
52 | *SICHDIST                  | double    | 5        | 0x20 | none
53 | *ZUST_EILGANG              | short     | 0        | 0x20 | {0, 1}
54 | ClipOffset                 | double    | 0        | 0x20 | none
55 | ClipSurfaces               | surfaces  | empty    | 0x20 | none
56 | ClipTolerance              | string    | mtol     | 0x20 | none
57 | MillingSurfaces            | surfaces  | empty    | 0x21 | none
58 | MillingSurfaceBoundaries   | contours  | empty    | 0x21 | none
59 | *MACRO_START               | short     | 2        | 0x20 | {1, 2, 3, 8}
60 | *MACRO_SRAD                | double    | 3        | 0x20 | > -0.000001
61 | MacApproachRampAngle       | double    | 5        | 0x21 | > 0 and < 90
62 | MacApproachRampHeight      | double    | 3        | 0x21 | > 0
63 | MacApproachRampLength      | double    | 3        | 0x21 | > 0
64 | MacApproachRampIncrement   | double    | 0        | 0x1  | none
65 | *MACRO_END                 | short     | 2        | 0x20 | {1, 2, 3}
66 | *MACRO_ERAD                | double    | 3        | 0x20 | > -0.000001
67 | *MACRO_NORMAL              | short     | 0        | 0x20 | {0, 1}
68 | *MACRO_RETURN              | short     | 1        | 0x20 | {1, 2}
69 | MacAppFeed                 | double    | 200      | 0xa0 | > -0.000001
70 | MacRetFeed                 | double    | 200      | 0xa0 | > -0.000001
71 | *PRECISION                 | double    | 0.05     | 0x20 | > 0
72 | *STEP_MAX                  | double    | 100      | 0x20 | > 0.0001
73 | ModelCheck                 | short     | 1        | 0x20 | {0, 1}
74 | ApproxRes                  | string    | mtol|mtol*0.1|mtol*0.1 | 0x20 | none
75 | *MULTI_POLY                | short     | 0        | 0x20 | {0, 1}
76 | AddSurfs                   | surfaces  | empty    | 0x20 | none
77 | SafeSrfRes                 | string    | mtol     | 0x20 | none
78 | Holdercheck                | short     | 0        | 0x20 | {0, 1, 2}
79 | HoldercheckMode            | short     | 0        | 0x21 | {0, 2, 3, 4}
80 | HolderClearance            | double    | 0.2      | 0x21 | > 0
81 | HeadClearance              | double    | 0.2      | 0x21 | > 0
82 | HCClearanceFactor          | double    | 0        | 0x21 | > -0.000001
83 | NcStop                     | short     | 0        | 0x20 | {0, 1}
84 | CheckPlane                 | short     | 1        | 0x22 | {0, 1}
85 | AllowMultipleFrames        | short     | 1        | 0x2  | none
)";
