// A small document description with something for every cycle to refer to, read with
// zxReadDocDescription (host/app/zxDocDescription.h).
#pragma once

// The document the fuzz targets and the round trips of every cycle put their jobs in: one ball, end and
// bull-nose mill each, a frame above the part, a floor and a wall, a closed outline with an arc, an open
// line, a rail beside it and a rung from the line's start to the rail's, a point, a circle, a milling area
// and a direction down. The job refers to one of the tools (or none), the frame, the milling area, the
// outline as its boundary, the outline and the line as its contours, the line as its profile, the line and
// the rail as the profiles of a flow with the rung as its sync line, the point and the circle as its plunge
// points, the floor as its added surfaces and the direction as its boundary projection, each as far as the
// cycle has such a parameter.
inline constexpr char kzxSampleDocument[] = R"({
  "tools": [{"name": "Ball6", "Type": 1, "Diameter": 6},
            {"name": "End10", "Type": 2, "Diameter": 10},
            {"name": "Bull12", "Type": 3, "Diameter": 12, "CornerRadius": 2}],
  "frames": [{"name": "Top", "origin": [0, 0, 20]}],
  "surfaces": [{"name": "Floor", "loopPoint": [5, 5, 0], "normal": [0, 0, 1]},
               {"name": "Wall", "loopPoint": [0, 5, 5], "normal": [-1, 0, 0], "accessible": false}],
  "contours": [{"name": "Outline", "closed": true, "points": [[0, 0, 0], [40, 0, 0, 0.5], [40, 30, 0], [0, 30, 0]]},
               {"name": "Line", "points": [[0, 0, 0], [5, 0, 0]]},
               {"name": "Rail", "points": [[0, 30, 0], [5, 30, 0]]},
               {"name": "Rung", "points": [[0, 0, 0], [0, 30, 0]]}],
  "points": [{"name": "Start", "at": [2, 3, 25]}],
  "circles": [{"name": "Hole", "center": [10, 10, 0], "radius": 2.5}],
  "millingAreas": [{"name": "Pocket", "MAMode": 0, "MinMaAllowance": 0.2, "GroupSurfs0": ["Floor", "Wall"]}],
  "directions": [{"name": "Down", "vector": [0, 0, -1]}],
  "job": {"FrameRef": "Top", "MillAreaRef": "Pocket", "Boundary": ["Outline", "Line"], "AddSurfs": ["Floor"],
          "BoundProjection": "Down", "Contour": ["Outline", "Line"], "Profile": ["Line"],
          "ProfilesFlow": ["Line", "Rail"], "Synclines": ["Rung"], "Plungepoints": ["Start", "Hole"]}
})";
