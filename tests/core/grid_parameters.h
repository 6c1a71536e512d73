// The 21 values that the wireframe's sampling parameters take: 0.05 added 20
// times to 0, each sum stored as a double (the last lies just above 1).
#pragma once

inline constexpr double kGridParameters[21] = {0, 0.05, 0.1, 0.15000000000000002, 0.2, 0.25, 0.3, 0.35,
                                               0.39999999999999997, 0.44999999999999996, 0.49999999999999994,
                                               0.5499999999999999, 0.6, 0.65, 0.7000000000000001, 0.7500000000000001,
                                               0.8000000000000002, 0.8500000000000002, 0.9000000000000002,
                                               0.9500000000000003, 1.0000000000000002};
