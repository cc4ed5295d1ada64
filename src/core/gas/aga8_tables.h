#pragma once
// Coefficient tables of the AGA8-92DC "DETAIL" characterisation equation (AGA Report No. 8
// Part 1, ISO 20765-1, GOST R 8.662-2009): 21 components, 58 terms, 61 binary pairs and the
// ideal-gas heat capacities. The same 58-term equation is the equation of GOST 30319.3-2015.
//
// Source of every number: usnistgov/AGA8, AGA8CODE/C/Detail.cpp (function SetupDetail,
// commit 3bdb9ab8ff317c618b0b59d1b704c2c86ddc5fce), as extracted into
// data/aga8/aga8_detail.json; cross-checked there against korteelko/asp_therm
// (gas_ng_gost_defines.cpp), which holds the GOST 30319.3 tables. The two agree except for the
// high-temperature parameter F of hydrogen (kGostHydrogenF below).
//
// Rows are in our component order (nitrogen, carbon dioxide, methane, ...), which is not the
// order of the NIST arrays (methane first, iso before normal isomers): every row names its
// component, and the order is checked at compile time.
//
// Units: M in g/mol, E in K, K in (m³/kmol)^(1/3), R in J/(mol·K).
#include <array>
#include <cstddef>
#include <string_view>

namespace tarikon::gas::aga8 {

inline constexpr int kComponentCount = 21;
inline constexpr int kTermCount = 58;
inline constexpr int kBinaryCount = 61;

// Positions in a composition vector.
enum Component : int {
  kNitrogen,
  kCarbonDioxide,
  kMethane,
  kEthane,
  kPropane,
  kNButane,
  kIsobutane,
  kNPentane,
  kIsopentane,
  kNHexane,
  kNHeptane,
  kNOctane,
  kNNonane,
  kNDecane,
  kHydrogen,
  kOxygen,
  kCarbonMonoxide,
  kWater,
  kHydrogenSulfide,
  kHelium,
  kArgon,
};

// Identifiers of the components as the data files name them, in vector order.
inline constexpr std::array<std::string_view, kComponentCount> kComponentIds = {
    "nitrogen",  "carbon_dioxide", "methane",    "ethane",   "propane",          "n_butane",
    "isobutane", "n_pentane",      "isopentane", "n_hexane", "n_heptane",        "n_octane",
    "n_nonane",  "n_decane",       "hydrogen",   "oxygen",   "carbon_monoxide",  "water",
    "hydrogen_sulfide", "helium",  "argon"};

// Gas constant of the equation, J/(mol·K).
inline constexpr double kR = 8.31451;

// Characterisation parameters of a component: molar mass M, energy E, size K, orientation G,
// quadrupole Q, high-temperature F, dipole S, association W.
struct ComponentParameters {
  Component id;
  double M, E, K, G, Q, F, S, W;
};

inline constexpr std::array<ComponentParameters, kComponentCount> kDetailComponents = {{
    {kNitrogen, 28.0135, 99.73778, 0.4479153, 0.027815, 0.0, 0.0, 0.0, 0.0},
    {kCarbonDioxide, 44.01, 241.9606, 0.4557489, 0.189065, 0.69, 0.0, 0.0, 0.0},
    {kMethane, 16.043, 151.3183, 0.4619255, 0.0, 0.0, 0.0, 0.0, 0.0},
    {kEthane, 30.07, 244.1667, 0.5279209, 0.0793, 0.0, 0.0, 0.0, 0.0},
    {kPropane, 44.097, 298.1183, 0.583749, 0.141239, 0.0, 0.0, 0.0, 0.0},
    {kNButane, 58.123, 337.6389, 0.6341423, 0.281835, 0.0, 0.0, 0.0, 0.0},
    {kIsobutane, 58.123, 324.0689, 0.6406937, 0.256692, 0.0, 0.0, 0.0, 0.0},
    {kNPentane, 72.15, 370.6823, 0.6798307, 0.366911, 0.0, 0.0, 0.0, 0.0},
    {kIsopentane, 72.15, 365.5999, 0.6738577, 0.332267, 0.0, 0.0, 0.0, 0.0},
    {kNHexane, 86.177, 402.636293, 0.7175118, 0.289731, 0.0, 0.0, 0.0, 0.0},
    {kNHeptane, 100.204, 427.72263, 0.7525189, 0.337542, 0.0, 0.0, 0.0, 0.0},
    {kNOctane, 114.231, 450.325022, 0.784955, 0.383381, 0.0, 0.0, 0.0, 0.0},
    {kNNonane, 128.258, 470.840891, 0.8152731, 0.427354, 0.0, 0.0, 0.0, 0.0},
    {kNDecane, 142.285, 489.558373, 0.8437826, 0.469659, 0.0, 0.0, 0.0, 0.0},
    {kHydrogen, 2.0159, 26.95794, 0.3514916, 0.034369, 0.0, 1.0, 0.0, 0.0},
    {kOxygen, 31.9988, 122.7667, 0.4186954, 0.021, 0.0, 0.0, 0.0, 0.0},
    {kCarbonMonoxide, 28.01, 105.5348, 0.4533894, 0.038953, 0.0, 0.0, 0.0, 0.0},
    {kWater, 18.0153, 514.0156, 0.3825868, 0.3325, 1.06775, 0.0, 1.5822, 1.0},
    {kHydrogenSulfide, 34.082, 296.355, 0.4618263, 0.0885, 0.633276, 0.0, 0.39, 0.0},
    {kHelium, 4.0026, 2.610111, 0.3589888, 0.0, 0.0, 0.0, 0.0, 0.0},
    {kArgon, 39.948, 119.6299, 0.4216551, 0.0, 0.0, 0.0, 0.0, 0.0},
}};

// Binary interaction parameters of a pair: E*_ij (second-virial energy), U_ij (mixture
// energy), K_ij (mixture size), G*_ij (orientation). A pair that is not listed has all four 1.
struct BinaryParameters {
  Component i, j;
  double E, U, K, G;
};

inline constexpr std::array<BinaryParameters, kBinaryCount> kDetailBinary = {{
    {kNitrogen, kCarbonDioxide, 1.02274, 0.835058, 0.982361, 0.982746},
    {kNitrogen, kMethane, 0.97164, 0.886106, 1.00363, 1.0},
    {kNitrogen, kEthane, 0.97012, 0.816431, 1.00796, 1.0},
    {kNitrogen, kPropane, 0.945939, 0.915502, 1.0, 1.0},
    {kNitrogen, kNButane, 0.973384, 0.993556, 1.0, 1.0},
    {kNitrogen, kIsobutane, 0.946914, 1.0, 1.0, 1.0},
    {kNitrogen, kNPentane, 0.94552, 1.0, 1.0, 1.0},
    {kNitrogen, kIsopentane, 0.95934, 1.0, 1.0, 1.0},
    {kNitrogen, kHydrogen, 1.08632, 0.408838, 1.03227, 1.0},
    {kNitrogen, kOxygen, 1.021, 1.0, 1.0, 1.0},
    {kNitrogen, kCarbonMonoxide, 1.00571, 1.0, 1.0, 1.0},
    {kNitrogen, kWater, 0.746954, 1.0, 1.0, 1.0},
    {kNitrogen, kHydrogenSulfide, 0.902271, 0.993476, 0.942596, 1.0},
    {kCarbonDioxide, kMethane, 0.960644, 0.963827, 0.995933, 0.807653},
    {kCarbonDioxide, kEthane, 0.925053, 0.96987, 1.00851, 0.370296},
    {kCarbonDioxide, kPropane, 0.960237, 1.0, 1.0, 1.0},
    {kCarbonDioxide, kNButane, 0.897362, 1.0, 1.0, 1.0},
    {kCarbonDioxide, kIsobutane, 0.906849, 1.0, 1.0, 1.0},
    {kCarbonDioxide, kNPentane, 0.859764, 1.0, 1.0, 1.0},
    {kCarbonDioxide, kIsopentane, 0.726255, 1.0, 1.0, 1.0},
    {kCarbonDioxide, kNHexane, 0.855134, 1.066638, 0.910183, 1.0},
    {kCarbonDioxide, kNHeptane, 0.831229, 1.077634, 0.895362, 1.0},
    {kCarbonDioxide, kNOctane, 0.80831, 1.088178, 0.881152, 1.0},
    {kCarbonDioxide, kNNonane, 0.786323, 1.098291, 0.86752, 1.0},
    {kCarbonDioxide, kNDecane, 0.765171, 1.108021, 0.854406, 1.0},
    {kCarbonDioxide, kHydrogen, 1.28179, 1.0, 1.0, 1.0},
    {kCarbonDioxide, kCarbonMonoxide, 1.5, 0.9, 1.0, 1.0},
    {kCarbonDioxide, kWater, 0.849408, 1.0, 1.0, 1.67309},
    {kCarbonDioxide, kHydrogenSulfide, 0.955052, 1.04529, 1.00779, 1.0},
    {kMethane, kPropane, 0.994635, 0.990877, 1.007619, 1.0},
    {kMethane, kNButane, 0.989844, 0.992291, 0.997596, 1.0},
    {kMethane, kIsobutane, 1.01953, 1.0, 1.0, 1.0},
    {kMethane, kNPentane, 0.999268, 1.00367, 1.002529, 1.0},
    {kMethane, kIsopentane, 1.00235, 1.0, 1.0, 1.0},
    {kMethane, kNHexane, 1.107274, 1.302576, 0.982962, 1.0},
    {kMethane, kNHeptane, 0.88088, 1.191904, 0.983565, 1.0},
    {kMethane, kNOctane, 0.880973, 1.205769, 0.982707, 1.0},
    {kMethane, kNNonane, 0.881067, 1.219634, 0.981849, 1.0},
    {kMethane, kNDecane, 0.881161, 1.233498, 0.980991, 1.0},
    {kMethane, kHydrogen, 1.17052, 1.15639, 1.02326, 1.95731},
    {kMethane, kCarbonMonoxide, 0.990126, 1.0, 1.0, 1.0},
    {kMethane, kWater, 0.708218, 1.0, 1.0, 1.0},
    {kMethane, kHydrogenSulfide, 0.931484, 0.736833, 1.00008, 1.0},
    {kEthane, kPropane, 1.02256, 1.065173, 0.986893, 1.0},
    {kEthane, kNButane, 1.01306, 1.25, 1.0, 1.0},
    {kEthane, kIsobutane, 1.0, 1.25, 1.0, 1.0},
    {kEthane, kNPentane, 1.00532, 1.25, 1.0, 1.0},
    {kEthane, kIsopentane, 1.0, 1.25, 1.0, 1.0},
    {kEthane, kHydrogen, 1.16446, 1.61666, 1.02034, 1.0},
    {kEthane, kWater, 0.693168, 1.0, 1.0, 1.0},
    {kEthane, kHydrogenSulfide, 0.946871, 0.971926, 0.999969, 1.0},
    {kPropane, kNButane, 1.0049, 1.0, 1.0, 1.0},
    {kPropane, kHydrogen, 1.034787, 1.0, 1.0, 1.0},
    {kNButane, kHydrogen, 1.3, 1.0, 1.0, 1.0},
    {kIsobutane, kHydrogen, 1.3, 1.0, 1.0, 1.0},
    {kNHexane, kHydrogenSulfide, 1.008692, 1.028973, 0.96813, 1.0},
    {kNHeptane, kHydrogenSulfide, 1.010126, 1.033754, 0.96287, 1.0},
    {kNOctane, kHydrogenSulfide, 1.011501, 1.038338, 0.957828, 1.0},
    {kNNonane, kHydrogenSulfide, 1.012821, 1.042735, 0.952441, 1.0},
    {kNDecane, kHydrogenSulfide, 1.014089, 1.046966, 0.948338, 1.0},
    {kHydrogen, kCarbonMonoxide, 1.1, 1.0, 1.0, 1.0},
}};

// The 58 terms: coefficient a, density exponent b, c (1 when k is not 0), density exponent k
// of the exponential, temperature exponent u, and the flags g, q, f, s, w that switch on the
// orientation, quadrupole, high-temperature, dipole and association factors.
// Terms 1..18 enter the second virial coefficient, terms 13..58 the density-dependent part.
struct Term {
  double a;
  int b, c, k;
  double u;
  int g, q, f, s, w;
};

inline constexpr std::array<Term, kTermCount> kTerms = {{
    {0.1538326, 1, 0, 0, 0.0, 0, 0, 0, 0, 0},  // 1
    {1.341953, 1, 0, 0, 0.5, 0, 0, 0, 0, 0},  // 2
    {-2.998583, 1, 0, 0, 1.0, 0, 0, 0, 0, 0},  // 3
    {-0.04831228, 1, 0, 0, 3.5, 0, 0, 0, 0, 0},  // 4
    {0.3757965, 1, 0, 0, -0.5, 1, 0, 0, 0, 0},  // 5
    {-1.589575, 1, 0, 0, 4.5, 1, 0, 0, 0, 0},  // 6
    {-0.05358847, 1, 0, 0, 0.5, 0, 1, 0, 0, 0},  // 7
    {0.88659463, 1, 0, 0, 7.5, 0, 0, 0, 1, 0},  // 8
    {-0.71023704, 1, 0, 0, 9.5, 0, 0, 0, 1, 0},  // 9
    {-1.471722, 1, 0, 0, 6.0, 0, 0, 0, 0, 1},  // 10
    {1.32185035, 1, 0, 0, 12.0, 0, 0, 0, 0, 1},  // 11
    {-0.78665925, 1, 0, 0, 12.5, 0, 0, 0, 0, 1},  // 12
    {2.29129e-09, 1, 1, 3, -6.0, 0, 0, 1, 0, 0},  // 13
    {0.1576724, 1, 1, 2, 2.0, 0, 0, 0, 0, 0},  // 14
    {-0.4363864, 1, 1, 2, 3.0, 0, 0, 0, 0, 0},  // 15
    {-0.04408159, 1, 1, 2, 2.0, 0, 1, 0, 0, 0},  // 16
    {-0.003433888, 1, 1, 4, 2.0, 0, 0, 0, 0, 0},  // 17
    {0.03205905, 1, 1, 4, 11.0, 0, 0, 0, 0, 0},  // 18
    {0.02487355, 2, 0, 0, -0.5, 0, 0, 0, 0, 0},  // 19
    {0.07332279, 2, 0, 0, 0.5, 0, 0, 0, 0, 0},  // 20
    {-0.001600573, 2, 1, 2, 0.0, 0, 0, 0, 0, 0},  // 21
    {0.6424706, 2, 1, 2, 4.0, 0, 0, 0, 0, 0},  // 22
    {-0.4162601, 2, 1, 2, 6.0, 0, 0, 0, 0, 0},  // 23
    {-0.06689957, 2, 1, 4, 21.0, 0, 0, 0, 0, 0},  // 24
    {0.2791795, 2, 1, 4, 23.0, 1, 0, 0, 0, 0},  // 25
    {-0.6966051, 2, 1, 4, 22.0, 0, 1, 0, 0, 0},  // 26
    {-0.002860589, 2, 1, 4, -1.0, 0, 0, 1, 0, 0},  // 27
    {-0.008098836, 3, 0, 0, -0.5, 0, 1, 0, 0, 0},  // 28
    {3.150547, 3, 1, 1, 7.0, 1, 0, 0, 0, 0},  // 29
    {0.007224479, 3, 1, 1, -1.0, 0, 0, 1, 0, 0},  // 30
    {-0.7057529, 3, 1, 2, 6.0, 0, 0, 0, 0, 0},  // 31
    {0.5349792, 3, 1, 2, 4.0, 1, 0, 0, 0, 0},  // 32
    {-0.07931491, 3, 1, 3, 1.0, 1, 0, 0, 0, 0},  // 33
    {-1.418465, 3, 1, 3, 9.0, 1, 0, 0, 0, 0},  // 34
    {-5.99905e-17, 3, 1, 4, -13.0, 0, 0, 1, 0, 0},  // 35
    {0.1058402, 3, 1, 4, 21.0, 0, 0, 0, 0, 0},  // 36
    {0.03431729, 3, 1, 4, 8.0, 0, 1, 0, 0, 0},  // 37
    {-0.007022847, 4, 0, 0, -0.5, 0, 0, 0, 0, 0},  // 38
    {0.02495587, 4, 0, 0, 0.0, 0, 0, 0, 0, 0},  // 39
    {0.04296818, 4, 1, 2, 2.0, 0, 0, 0, 0, 0},  // 40
    {0.7465453, 4, 1, 2, 7.0, 0, 0, 0, 0, 0},  // 41
    {-0.2919613, 4, 1, 2, 9.0, 0, 1, 0, 0, 0},  // 42
    {7.294616, 4, 1, 4, 22.0, 0, 0, 0, 0, 0},  // 43
    {-9.936757, 4, 1, 4, 23.0, 0, 0, 0, 0, 0},  // 44
    {-0.005399808, 5, 0, 0, 1.0, 0, 0, 0, 0, 0},  // 45
    {-0.2432567, 5, 1, 2, 9.0, 0, 0, 0, 0, 0},  // 46
    {0.04987016, 5, 1, 2, 3.0, 0, 1, 0, 0, 0},  // 47
    {0.003733797, 5, 1, 4, 8.0, 0, 0, 0, 0, 0},  // 48
    {1.874951, 5, 1, 4, 23.0, 0, 1, 0, 0, 0},  // 49
    {0.002168144, 6, 0, 0, 1.5, 0, 0, 0, 0, 0},  // 50
    {-0.6587164, 6, 1, 2, 5.0, 1, 0, 0, 0, 0},  // 51
    {0.000205518, 7, 0, 0, -0.5, 0, 1, 0, 0, 0},  // 52
    {0.009776195, 7, 1, 2, 4.0, 0, 0, 0, 0, 0},  // 53
    {-0.02048708, 8, 1, 1, 7.0, 1, 0, 0, 0, 0},  // 54
    {0.01557322, 8, 1, 2, 3.0, 0, 0, 0, 0, 0},  // 55
    {0.006862415, 8, 1, 2, 0.0, 1, 0, 0, 0, 0},  // 56
    {-0.001226752, 9, 1, 2, 1.0, 0, 0, 0, 0, 0},  // 57
    {0.002850908, 9, 1, 2, 0.0, 0, 1, 0, 0, 0},  // 58
}};

// Ideal-gas isobaric heat capacity of a component (Planck-Einstein form):
// cp0/R = B + C·[(D/T)/sinh(D/T)]² + E·[(F/T)/cosh(F/T)]² + G·[(H/T)/sinh(H/T)]²
//         + I·[(J/T)/cosh(J/T)]², T in K; a term whose temperature constant is 0 is absent.
struct IdealGasParameters {
  Component id;
  double B, C, D, E, F, G, H, I, J;
};

inline constexpr std::array<IdealGasParameters, kComponentCount> kIdealGas = {{
    {kNitrogen, 3.50031, 0.13732, 662.738, -0.1466, 680.562, 0.90066, 1740.06, 0.0, 0.0},
    {kCarbonDioxide, 3.50002, 2.04452, 919.306, -1.06044, 865.07, 2.03366, 483.553, 0.01393, 341.109},
    {kMethane, 4.00088, 0.76315, 820.659, 0.0046, 178.41, 8.74432, 1062.82, -4.46921, 1090.53},
    {kEthane, 4.00263, 4.33939, 559.314, 1.23722, 223.284, 13.1974, 1031.38, -6.01989, 1071.29},
    {kPropane, 4.02939, 6.60569, 479.856, 3.197, 200.893, 19.1921, 955.312, -8.37267, 1027.29},
    {kNButane, 4.33944, 9.44893, 468.27, 6.89406, 183.636, 24.4618, 1914.1, 14.7824, 903.185},
    {kIsobutane, 4.06714, 8.97575, 438.27, 5.25156, 198.018, 25.1423, 1905.02, 16.1388, 893.765},
    {kNPentane, 4.0, 8.95043, 178.67, 21.836, 840.538, 33.4032, 1774.25, 0.0, 0.0},
    {kIsopentane, 4.0, 11.7618, 292.503, 20.1101, 910.237, 33.1688, 1919.37, 0.0, 0.0},
    {kNHexane, 4.0, 11.6977, 182.326, 26.8142, 859.207, 38.6164, 1826.59, 0.0, 0.0},
    {kNHeptane, 4.0, 13.7266, 169.789, 30.4707, 836.195, 43.5561, 1760.46, 0.0, 0.0},
    {kNOctane, 4.0, 15.6865, 158.922, 33.8029, 815.064, 48.1731, 1693.07, 0.0, 0.0},
    {kNNonane, 4.0, 18.0241, 156.854, 38.1235, 814.882, 53.3415, 1693.79, 0.0, 0.0},
    {kNDecane, 4.0, 21.0069, 164.947, 43.4931, 836.264, 58.3657, 1750.24, 0.0, 0.0},
    {kHydrogen, 2.47906, 0.95806, 228.734, 0.45444, 326.843, 1.56039, 1651.71, -1.3756, 1671.69},
    {kOxygen, 3.50146, 1.07558, 2235.71, 1.01334, 1116.69, 0.0, 0.0, 0.0, 0.0},
    {kCarbonMonoxide, 3.50055, 1.02865, 1550.45, 0.00493, 704.525, 0.0, 0.0, 0.0, 0.0},
    {kWater, 4.00392, 0.01059, 268.795, 0.98763, 1141.41, 3.06904, 2507.37, 0.0, 0.0},
    {kHydrogenSulfide, 4.0, 3.11942, 1833.63, 1.00243, 847.181, 0.0, 0.0, 0.0, 0.0},
    {kHelium, 2.5, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    {kArgon, 2.5, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
}};

// High-temperature parameter F of hydrogen in the tables of GOST 30319.3-2015 (AGA8 and
// GOST R 8.662-2009 have 1). Both GOST-derived sources give 0.
inline constexpr double kGostHydrogenF = 0.0;

namespace detail {
template <class Row, std::size_t N>
constexpr bool rowsInVectorOrder(const std::array<Row, N>& rows) {
  for (std::size_t i = 0; i < N; ++i)
    if (rows[i].id != static_cast<Component>(i)) return false;
  return true;
}
constexpr bool pairsWellFormed(const std::array<BinaryParameters, kBinaryCount>& pairs) {
  for (std::size_t a = 0; a < pairs.size(); ++a) {
    if (!(pairs[a].i < pairs[a].j)) return false;
    for (std::size_t b = a + 1; b < pairs.size(); ++b)
      if (pairs[a].i == pairs[b].i && pairs[a].j == pairs[b].j) return false;
  }
  return true;
}
}  // namespace detail

static_assert(detail::rowsInVectorOrder(kDetailComponents));
static_assert(detail::rowsInVectorOrder(kIdealGas));
static_assert(detail::pairsWellFormed(kDetailBinary));

}  // namespace tarikon::gas::aga8
