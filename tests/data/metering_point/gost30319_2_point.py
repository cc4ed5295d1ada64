#!/usr/bin/env python3
"""A complete pTZ metering point with GOST 30319.2-2015, worked out from the published formulas
alone: the GERG-91 mod. equation from ../gost30319_2/coefficients.json and method.md, the
influence coefficients as forward differences of K with 1 % steps, the channel errors of the
instruments, the combination into the error of the flow rate and the volume at standard
conditions, and the cells of the control-point table. Prints the values the test compares.

Inputs (as typed in the window):
  t = 10 °C; P = 0.5 MPa gauge; Pб = 100 kPa; V = 1200 m³ over τ = 24 h (Q = 50 m³/h)
  ρc = 0.68 kg/m³ (0.3 % rel.), N2 = 1 % (2 % rel.), CO2 = 0.5 % (3 % rel.), measured
  computing device 0.05 % + 0.02 % added arithmetically, time 0.01 %
  flowmeter 10 … 100 m³/h, 1 % relative + 0.2 % relative, added geometrically
  resistance thermometer tolerance 0.15 + 0.002·|t| °C
  pressure transducer 0.2 % + 0.1 % relative, added arithmetically
  barometer 0.2 % + 0.1 % relative, added geometrically
  control points 100, 50, 20 m³/h at operating conditions; t 0 … 20 °C; P 0.4 … 0.6 MPa
  level of accuracy and the Decree's limits tested; errors by GOST R 8.740-2023.
"""
import json, math, os
from decimal import Decimal, ROUND_HALF_EVEN, ROUND_HALF_UP

C = json.load(open(os.path.join(os.path.dirname(__file__), "..", "gost30319_2", "coefficients.json")))

def poly(c, T): return c[0] + c[1] * T + c[2] * T * T
def poly_th(a, H, T): return sum(a[i][j] * H**i * T**j for i in range(3) for j in range(3))

def zc(rhoc, xa, xy):
    z = C["zc"]
    return 1 - (z["a_rho"] * rhoc - z["a0"] - z["a_N2"] * xa - z["a_CO2"] * xy) ** 2

def Z(rhoc, xa, xy, T, p):
    xe = 1 - xa - xy
    e = C["equivalent_hydrocarbon"]
    Me = (e["Vm_std_m3_per_kmol"] * zc(rhoc, xa, xy) * rhoc - e["M_N2"] * xa - e["M_CO2"] * xy) / xe
    H = e["H_a0"] + e["H_a1"] * Me
    B1 = poly_th(C["B1_poly_TH"]["a"], H, T); C1 = poly_th(C["C1_poly_TH"]["a"], H, T)
    B2 = poly(C["B2_N2_poly_T"]["c"], T); B3 = poly(C["B3_CO2_poly_T"]["c"], T); B23 = poly(C["B23_poly_T"]["c"], T)
    C2 = poly(C["C2_N2_poly_T"]["c"], T); C3 = poly(C["C3_CO2_poly_T"]["c"], T)
    C223 = poly(C["C223_poly_T"]["c"], T); C233 = poly(C["C233_poly_T"]["c"], T)
    Bs = 0.72 + 1.875e-5 * (320 - T) ** 2
    Cs = 0.92 + 0.0013 * (T - 270)
    Bm = xe*xe*B1 + xe*xa*Bs*(B1+B2) - 1.73*xe*xy*math.sqrt(B1*B3) + xa*xa*B2 + 2*xa*xy*B23 + xy*xy*B3
    cb = lambda v: math.copysign(abs(v) ** (1/3), v)
    Cm = (xe**3*C1 + 3*xe*xe*xa*Cs*cb(C1*C1*C2) + 2.76*xe*xe*xy*cb(C1*C1*C3) + 3*xe*xa*xa*Cs*cb(C1*C2*C2)
          + 6.6*xe*xa*xy*cb(C1*C2*C3) + 2.76*xe*xy*xy*cb(C1*C3*C3) + xa**3*C2 + 3*xa*xa*xy*C223
          + 3*xa*xy*xy*C233 + xy**3*C3)
    b = 1000 * p / (2.7715 * T)
    B0 = b * Bm; C0 = b * b * Cm
    A1 = 1 + B0; A0 = 1 + 1.5 * (B0 + C0); D = A0 * A0 - A1**3
    assert D >= 0
    A2 = cb(A0 - math.sqrt(D))
    return (1 + A2 + A1 / A2) / 3

def K(rhoc, xa, xy, T, p): return Z(rhoc, xa, xy, T, p) / zc(rhoc, xa, xy)

def method(rhoc, xa, xy, T, p):
    k = K(rhoc, xa, xy, T, p)
    def theta(X, Xp, kp): return X * (k - kp) / (X - Xp) / k
    pp = 1.01 * p if 1.01 * p <= 7.5 else (7.5 if p < 7.5 else 7.48)
    th = dict(T=theta(T, 1.01*T, K(rhoc, xa, xy, 1.01*T, p)),
              p=theta(p, pp, K(rhoc, xa, xy, T, pp)),
              CO2=theta(xy, 1.01*xy, K(rhoc, xa, 1.01*xy, T, p)),
              N2=theta(xa, 1.01*xa, K(rhoc, 1.01*xa, xy, T, p)),
              rhoc=theta(rhoc, 1.01*rhoc, K(1.01*rhoc, xa, xy, T, p)))
    errZc = 0.11 if rhoc <= 0.70 else (0.13 if rhoc <= 0.75 else 0.12)
    errZ = errZc if p <= 3 else (0.16 if rhoc <= 0.70 else (0.17 if rhoc <= 0.75 else 0.16))
    return k, th, errZc, errZ

rhoc, xa, xy = 0.68, 0.01, 0.005
d_rhoc, d_N2, d_CO2 = 0.3, 2.0, 3.0
Pb = 100000.0
dVU = 0.05 + 0.02
dQ = math.sqrt(1.0**2 + 0.2**2)
dtau = 0.01
dP = 0.2 + 0.1
dPb = math.sqrt(0.2**2 + 0.1**2)

def dT_at(t): return (0.15 + 0.002 * abs(t)) / (t + 273.15) * 100
def dPabs_at(P): Pa = P + Pb; return math.hypot(P / Pa * dP, Pb / Pa * dPb)

def dqc_at(t, P):
    k, th, ezc, ez = method(rhoc, xa, xy, t + 273.15, (P + Pb) / 1e6)
    dK = math.sqrt(ezc**2 + ez**2 + (d_rhoc*th["rhoc"])**2 + (d_N2*th["N2"])**2 + (d_CO2*th["CO2"])**2)
    return k, math.sqrt(dVU**2 + dQ**2 + dK**2 + ((1 + th["T"]) * dT_at(t))**2 + ((1 - th["p"]) * dPabs_at(P))**2)

def sig(v, n):  # n significant digits, ties to even
    if v == 0: return 0.0
    e = math.floor(math.log10(abs(v)))
    q = Decimal(1).scaleb(e - n + 1)
    return float(Decimal(repr(v)).quantize(q, rounding=ROUND_HALF_EVEN))

def fmt(v):  # shortest form, decimal comma
    s = repr(float(v))
    if s.endswith(".0"): s = s[:-2]
    return s.replace(".", ",")

def level(d):
    for name, thr in (("А", 0.75), ("Б", 1.0), ("В", 1.5), ("В1", 2.0), ("Г", 2.5), ("Г1", 3.0), ("Д", 4.0)):
        if thr >= d: return "(" + name + ")"
    return ""

t, P, V = 10.0, 0.5e6, 1200.0
k, dqc = dqc_at(t, P)
dVc = math.sqrt(dqc**2 + dtau**2)
Vc = V * 293.15 / 101325 * (P + Pb) / (t + 273.15) / k
print("K", repr(k)); print("dqc", repr(dqc)); print("dVc", repr(dVc)); print("Vc", repr(Vc))
conds = [(0, 0.4e6), (0, 0.6e6), (t, P), (20, 0.4e6), (20, 0.6e6)]
for q in (100.0, 50.0, 20.0):
    row = [fmt(sig(q, 6)) + " ", fmt(float(Decimal(repr(q / 100 * 100)).quantize(Decimal("0.01"), ROUND_HALF_EVEN)))]
    for (tc, Pc) in conds:
        kc, d = dqc_at(tc, Pc)
        Qc = q * 293.15 / 101325 * (Pc + Pb) / (tc + 273.15) / kc
        if q > 100 or q < 10:
            row.append(fmt(sig(Qc, 6)) + " \n - ")
        else:
            ds = sig(d, 2)
            row.append(fmt(sig(Qc, 6)) + " \n±" + fmt(ds) + " " + level(ds))
    print(json.dumps(row, ensure_ascii=False))
