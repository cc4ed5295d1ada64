// The .dU input-data file: its line map, the reader and writer, and the file procedures.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "calc/main_form.h"
#include "form/codec.h"
#include "form/rules.h"
#include "io/du_file.h"
#include "io/du_lines.h"
#include "util/temp_dir.h"

using namespace tarikon;
namespace fs = std::filesystem;

namespace {

struct ExpectedLine {
  int from, to;
  const char* what;
};

// Generated from the line table of the file format: {first line, last line, what the line holds}.
const ExpectedLine kLineTable[] = {
    {1, 1, "version"}, {2, 2, "value:sreda"}, {3, 3, "value:metod"}, {4, 4, "cell:sostav[1,1]"},
    {5, 5, "cell:sostav[2,1]"}, {6, 6, "const:0"}, {7, 7, "cell:sostav[1,2]"}, {8, 8, "cell:sostav[2,2]"},
    {9, 9, "const:0"}, {10, 10, "cell:sostav[1,3]"}, {11, 11, "cell:sostav[2,3]"}, {12, 12, "const:0"},
    {13, 13, "cell:sostav[1,4]"}, {14, 14, "cell:sostav[2,4]"}, {15, 15, "const:0"}, {16, 16, "cell:sostav[1,5]"},
    {17, 17, "cell:sostav[2,5]"}, {18, 18, "const:0"}, {19, 19, "cell:sostav[1,6]"}, {20, 20, "cell:sostav[2,6]"},
    {21, 21, "const:0"}, {22, 22, "cell:sostav[1,7]"}, {23, 23, "cell:sostav[2,7]"}, {24, 24, "const:0"},
    {25, 25, "cell:sostav[1,8]"}, {26, 26, "cell:sostav[2,8]"}, {27, 27, "const:0"}, {28, 28, "cell:sostav[1,9]"},
    {29, 29, "cell:sostav[2,9]"}, {30, 30, "const:0"}, {31, 31, "cell:sostav[1,10]"}, {32, 32, "cell:sostav[2,10]"},
    {33, 33, "const:0"}, {34, 34, "cell:sostav[1,11]"}, {35, 35, "cell:sostav[2,11]"}, {36, 36, "const:0"},
    {37, 37, "cell:sostav[1,12]"}, {38, 38, "cell:sostav[2,12]"}, {39, 39, "const:0"}, {40, 40, "value:TipSU"},
    {41, 45, "const:"}, {46, 46, "value:QpredMaxStr"}, {47, 47, "forced:QpredMaxEd"}, {48, 48, "value:TipPogrSost"},
    {49, 49, "value:dP2check"}, {50, 50, "value:dP3check"}, {51, 51, "value:dP1tipPogr"},
    {52, 52, "value:dP2tipPogr"}, {53, 53, "value:dP3tipPogr"}, {54, 54, "value:dP1sisstr"},
    {55, 55, "value:dP2sisstr"}, {56, 56, "value:dP3sisstr"}, {57, 57, "value:PizbPredstr"},
    {58, 58, "value:PizbPredEd"}, {59, 59, "value:P1check"}, {60, 60, "value:P2check"}, {61, 61, "value:P3check"},
    {62, 62, "value:P1tipPogr"}, {63, 63, "value:P2tipPogr"}, {64, 64, "value:P3tipPogr"}, {65, 65, "value:P1sisstr"},
    {66, 66, "value:P2sisstr"}, {67, 67, "value:P3sisstr"}, {68, 68, "value:PbarMinStr"},
    {69, 69, "value:PbarMaxStr"}, {70, 70, "written:PbarPredEd"}, {71, 71, "value:PbarTipPogr"},
    {72, 72, "value:PbarPogrStr"}, {73, 73, "value:TminStr"}, {74, 74, "value:TmaxStr"}, {75, 75, "value:TpredEd"},
    {76, 76, "const:"}, {77, 77, "value:T2check"}, {78, 78, "value:T3check"}, {79, 79, "value:T1tipPogr"},
    {80, 80, "value:T2tipPogr"}, {81, 81, "value:T3tipPogr"}, {82, 82, "value:T1sisstr"}, {83, 83, "value:T2sisstr"},
    {84, 84, "value:T3sisstr"}, {85, 85, "value:T11tip"}, {86, 86, "value:T11str"}, {87, 87, "value:T12str"},
    {88, 88, "value:CompPogrStr"}, {89, 89, "const:"}, {90, 90, "value:PbarEd"}, {91, 91, "value:PizbEd"},
    {92, 92, "value:Tstr"}, {93, 93, "value:PbarStr"}, {94, 94, "value:PizbStr"}, {95, 103, "const:"},
    {104, 104, "value:KTtip"}, {105, 105, "value:KT1str"}, {106, 106, "value:KT2str"}, {107, 107, "value:KT3str"},
    {108, 108, "value:KT4str"}, {109, 109, "value:KT5str"}, {110, 110, "value:KT6str"}, {111, 111, "value:KT1ed"},
    {112, 116, "const:"}, {117, 117, "value:KTTminStr"}, {118, 118, "value:KTTmaxStr"}, {119, 119, "value:KTPminStr"},
    {120, 120, "value:KTPmaxStr"}, {121, 121, "const:"}, {122, 122, "value:KTPed"}, {123, 123, "value:NameIzmTrub"},
    {124, 131, "const:"}, {132, 132, "value:NomerR"}, {133, 133, "const:"}, {134, 134, "kept"},
    {135, 135, "cell:sost_iso[1,1]"}, {136, 136, "cell:sost_iso[2,1]"}, {137, 137, "cell:sost_iso[1,2]"},
    {138, 138, "cell:sost_iso[2,2]"}, {139, 139, "cell:sost_iso[1,3]"}, {140, 140, "cell:sost_iso[2,3]"},
    {141, 141, "cell:sost_iso[1,4]"}, {142, 142, "cell:sost_iso[2,4]"}, {143, 143, "cell:sost_iso[1,5]"},
    {144, 144, "cell:sost_iso[2,5]"}, {145, 145, "cell:sost_iso[1,6]"}, {146, 146, "cell:sost_iso[2,6]"},
    {147, 147, "cell:sost_iso[1,7]"}, {148, 148, "cell:sost_iso[2,7]"}, {149, 149, "cell:sost_iso[1,8]"},
    {150, 150, "cell:sost_iso[2,8]"}, {151, 151, "cell:sost_iso[1,9]"}, {152, 152, "cell:sost_iso[2,9]"},
    {153, 153, "cell:sost_iso[1,10]"}, {154, 154, "cell:sost_iso[2,10]"}, {155, 155, "cell:sost_iso[1,11]"},
    {156, 156, "cell:sost_iso[2,11]"}, {157, 157, "cell:sost_iso[1,12]"}, {158, 158, "cell:sost_iso[2,12]"},
    {159, 159, "cell:sost_iso[1,13]"}, {160, 160, "cell:sost_iso[2,13]"}, {161, 161, "cell:sost_iso[1,14]"},
    {162, 162, "cell:sost_iso[2,14]"}, {163, 163, "cell:sost_iso[1,15]"}, {164, 164, "cell:sost_iso[2,15]"},
    {165, 165, "cell:sost_iso[1,16]"}, {166, 166, "cell:sost_iso[2,16]"}, {167, 167, "cell:sost_iso[1,17]"},
    {168, 168, "cell:sost_iso[2,17]"}, {169, 169, "cell:sost_iso[1,18]"}, {170, 170, "cell:sost_iso[2,18]"},
    {171, 171, "cell:sost_iso[1,19]"}, {172, 172, "cell:sost_iso[2,19]"}, {173, 173, "cell:sost_iso[1,20]"},
    {174, 174, "cell:sost_iso[2,20]"}, {175, 175, "cell:sost_iso[1,21]"}, {176, 176, "cell:sost_iso[2,21]"},
    {177, 177, "const:"}, {178, 178, "value:pr_Pbar"}, {179, 179, "value:CompVrStr"}, {180, 180, "value:TipIzmBar"},
    {181, 181, "value:TipPogrKanaldP"}, {182, 182, "value:TipPogrKanalT"}, {183, 183, "value:TipPogrKanalP"},
    {184, 184, "value:TipPogrKanalPbar"}, {185, 185, "value:PogrKanaldPStr"}, {186, 186, "value:PogrKanalTStr"},
    {187, 187, "value:PogrKanalPStr"}, {188, 188, "value:PogrKanalPbarStr"}, {189, 189, "written:PogrKanaldPEd"},
    {190, 190, "written:PogrKanalTEd"}, {191, 191, "written:PogrKanalPEd"}, {192, 192, "written:PogrKanalPbarEd"},
    {193, 193, "value:PizbprednStr"}, {194, 194, "cell:sost_113[1,1]"}, {195, 195, "cell:sost_113[2,1]"},
    {196, 196, "cell:sost_113[1,2]"}, {197, 197, "cell:sost_113[2,2]"}, {198, 198, "cell:sost_113[1,3]"},
    {199, 199, "cell:sost_113[2,3]"}, {200, 200, "cell:sost_113[1,4]"}, {201, 201, "cell:sost_113[2,4]"},
    {202, 202, "cell:sost_113[1,5]"}, {203, 203, "cell:sost_113[2,5]"}, {204, 204, "cell:sost_113[1,6]"},
    {205, 205, "cell:sost_113[2,6]"}, {206, 206, "cell:sost_113[1,7]"}, {207, 207, "cell:sost_113[2,7]"},
    {208, 208, "cell:sost_113[1,8]"}, {209, 209, "cell:sost_113[2,8]"}, {210, 210, "cell:sost_113[1,9]"},
    {211, 211, "cell:sost_113[2,9]"}, {212, 212, "cell:sost_113[1,10]"}, {213, 213, "cell:sost_113[2,10]"},
    {214, 214, "cell:sost_113[1,11]"}, {215, 215, "cell:sost_113[2,11]"}, {216, 216, "cell:sost_113[1,12]"},
    {217, 217, "cell:sost_113[2,12]"}, {218, 218, "cell:sost_113[1,13]"}, {219, 219, "cell:sost_113[2,13]"},
    {220, 220, "cell:sost_113[1,14]"}, {221, 221, "cell:sost_113[2,14]"}, {222, 222, "cell:sost_113[1,15]"},
    {223, 223, "cell:sost_113[2,15]"}, {224, 224, "cell:sost_113[1,16]"}, {225, 225, "cell:sost_113[2,16]"},
    {226, 226, "value:Qstr"}, {227, 227, "value:QpredMinStr"}, {228, 228, "value:TauStr"}, {229, 230, "const:16"},
    {231, 231, "value:rrab_Str"}, {232, 232, "value:rst_str"}, {233, 233, "const:"},
    {234, 234, "value:TipPogrKanalrrab"}, {235, 235, "value:PogrKanalrrabStr"}, {236, 236, "value:TipPogrKanalrst"},
    {237, 237, "value:PogrKanalrstStr"}, {238, 238, "value:RrabMinStr"}, {239, 239, "value:RrabMaxStr"},
    {240, 240, "value:pIK8"}, {241, 248, "const:"}, {249, 249, "value:RstMinStr"}, {250, 250, "value:RstMaxStr"},
    {251, 259, "const:"}, {260, 260, "value:KTrrabminStr"}, {261, 261, "value:KTrrabMaxStr"},
    {262, 262, "value:KTrstMinStr"}, {263, 263, "value:KTrstMaxStr"}, {264, 264, "const:"},
    {265, 265, "value:TipPogrKanaldPdop"}, {266, 266, "value:TipPogrKanalTdop"}, {267, 267, "value:TipPogrKanalPdop"},
    {268, 268, "value:TipPogrKanalPbardop"}, {269, 269, "value:TipPogrKanalrrabdop"},
    {270, 270, "value:TipPogrKanalrstdop"}, {271, 271, "value:PogrKanaldPdopStr"},
    {272, 272, "value:PogrKanalTdopStr"}, {273, 273, "value:PogrKanalPdopStr"},
    {274, 274, "value:PogrKanalPbardopStr"}, {275, 275, "value:PogrKanalrrabdopStr"},
    {276, 276, "value:PogrKanalrstdopStr"}, {277, 277, "written:PogrKanaldPdopEd"},
    {278, 278, "written:PogrKanalTdopEd"}, {279, 279, "written:PogrKanalPdopEd"},
    {280, 280, "written:PogrKanalPbardopEd"}, {281, 281, "written:PogrKanalrrabdopEd"},
    {282, 282, "written:PogrKanalrstdopEd"}, {283, 283, "value:TipAddKanaldP"}, {284, 284, "value:TipAddKanalT"},
    {285, 285, "value:TipAddKanalP"}, {286, 286, "value:TipAddKanalPbar"}, {287, 287, "value:TipAddKanalrrab"},
    {288, 288, "value:TipAddKanalrst"}, {289, 289, "value:dp1tipdopPogr"}, {290, 290, "value:dP2tipdopPogr"},
    {291, 291, "value:dP3tipdopPogr"}, {292, 292, "value:dp1dopStr"}, {293, 293, "value:dp2dopStr"},
    {294, 294, "value:dp3dopStr"}, {295, 295, "value:TipAdddP1"}, {296, 296, "value:TipAdddP2"},
    {297, 297, "value:TipAdddP3"}, {298, 298, "value:Tclass"}, {299, 299, "value:T1tipdopPogr"},
    {300, 300, "value:T2tipdopPogr"}, {301, 301, "value:T3tipdopPogr"}, {302, 302, "value:T1dopStr"},
    {303, 303, "value:T2dopStr"}, {304, 304, "value:T3dopStr"}, {305, 305, "value:TipAddT1"},
    {306, 306, "value:TipAddT2"}, {307, 307, "value:TipAddT3"}, {308, 308, "value:P1Ed"}, {309, 309, "value:P2Ed"},
    {310, 310, "value:P3ed"}, {311, 311, "value:P1tipdopPogr"}, {312, 312, "value:P2tipdopPogr"},
    {313, 313, "value:P3tipdopPogr"}, {314, 314, "value:P1dopStr"}, {315, 315, "value:P2dopStr"},
    {316, 316, "value:P3dopStr"}, {317, 317, "value:P1dopEd"}, {318, 318, "value:P2dopEd"},
    {319, 319, "value:P3DopEd"}, {320, 320, "value:TipAddP1"}, {321, 321, "value:TipAddP2"},
    {322, 322, "value:TipAddP3"}, {323, 323, "value:PbarTipdopPogr"}, {324, 324, "value:PbarDopPogrStr"},
    {325, 325, "written:PbarDopPogrEd"}, {326, 326, "value:TipAddPbar"}, {327, 327, "added:Klass"}, {328, 328, "added:TipAddRrab"},
    {329, 329, "added:TipAddRst1"}, {330, 330, "added:Diap2maxStr"}, {331, 331, "added:Diap2Ed"},
    {332, 332, "added:Diap3ed"}, {333, 410, "const:"},
    {411, 411, "value:TipPogrMetan"}, {412, 412, "value:TipMetan"}, {413, 413, "value:RstTipPogr"},
    {414, 414, "value:N2TipPogr"}, {415, 415, "value:CO2TipPogr"}, {416, 416, "value:Diap1minStr"},
    {417, 417, "value:Diap1maxStr"}, {418, 418, "value:Diap2minStr"}, {419, 419, "value:Diap1Ed"},
    {420, 420, "value:dP1dopdiapTipPogr"}, {421, 421, "value:dP1dopsisStr"}, {422, 422, "value:dP1dopcheck"},
    {423, 423, "value:dPoCheck"}, {424, 424, "value:ToCheck"}, {425, 425, "value:PizboCheck"},
    {426, 426, "value:PbaroCheck"}, {427, 427, "value:dPoStr"}, {428, 428, "value:ToStr"},
    {429, 429, "value:PizboStr"}, {430, 430, "value:PbaroStr"}, {431, 431, "value:CompPogrDopStr"},
    {432, 432, "value:TipAddCompPogr"}, {433, 433, "value:VidIBK"}, {434, 434, "value:CompTip"},
    {435, 435, "value:CompReg"}, {436, 436, "value:dP1tip"}, {437, 437, "value:dP1reg"}, {438, 438, "value:dP2tip"},
    {439, 439, "value:dP2reg"}, {440, 440, "value:dP3tip"}, {441, 441, "value:dP3reg"}, {442, 442, "value:T1tip"},
    {443, 443, "value:T1reg"}, {444, 444, "value:T2tip"}, {445, 445, "value:T2reg"}, {446, 446, "value:T3tip"},
    {447, 447, "value:T3reg"}, {448, 448, "value:P1tip"}, {449, 449, "value:P1reg"}, {450, 450, "value:P2tip"},
    {451, 451, "value:P2reg"}, {452, 452, "value:P3tip"}, {453, 453, "value:P3reg"}, {454, 454, "value:PbarTip"},
    {455, 455, "value:PbarReg"}, {456, 456, "value:CompDiap1minStr"}, {457, 457, "value:CompDiap1maxStr"},
    {458, 458, "value:CompDiap2minStr"}, {459, 459, "value:CompDiap2maxStr"}, {460, 460, "value:CompDiap1Ed"},
    {461, 461, "value:CompDiap2Ed"}, {462, 462, "value:CompDiap1tipPogr"}, {463, 463, "value:CompDiap2tipPogr"},
    {464, 464, "value:CompDiap1sisStr"}, {465, 465, "value:CompDiap2sisStr"}, {466, 466, "value:CompDopTipPogr2"},
    {467, 467, "value:CompDopPogr2Str"}, {468, 468, "value:CompDopCheck"}, {469, 469, "value:pr_V"},
    {470, 509, "const:0"}, {510, 510, "value:Qvyh1"}, {511, 511, "value:Tvyh1"}, {512, 512, "value:Pvyh1"},
    {513, 513, "value:dP1dop3check"}, {514, 514, "value:Diap3minStr"}, {515, 515, "value:Diap3maxStr"},
    {516, 516, "value:dP1dop3diapTipPogr"}, {517, 517, "value:dP1dop3sisStr"}, {518, 518, "value:tmin2str"},
    {519, 519, "value:Tmax2str"}, {520, 520, "forced:Tpred2Ed"}, {521, 521, "value:TipPer"}, {522, 522, "value:pIK1"},
    {523, 523, "value:pIK2"}, {524, 524, "value:pIK3"}, {525, 525, "value:pIK4"}, {526, 526, "value:pIK5"},
    {527, 527, "value:pIK6"}, {528, 528, "value:pIK7"}, {529, 529, "value:Qvyh2"}, {530, 530, "value:Qvyh3"},
    {531, 531, "value:Tvyh2"}, {532, 532, "value:Tvyh3"}, {533, 533, "value:Pvyh2"}, {534, 534, "value:Pvyh3"},
    {535, 535, "value:Pbarvyh1"}, {536, 536, "value:QTip"}, {537, 537, "value:QMinStr1"},
    {538, 538, "value:QMaxStr1"}, {539, 539, "forced:QMaxEd1"}, {540, 540, "value:Qtip1"},
    {541, 541, "value:TminStr1"}, {542, 542, "value:TmaxStr1"}, {543, 543, "written:TmaxEd1"},
    {544, 544, "value:PminStr1"}, {545, 545, "value:PmaxStr1"}, {546, 546, "value:PmaxEd1"},
    {547, 547, "value:Tip_rst"}, {548, 548, "value:Tip_Kor"}, {549, 555, "const:"}, {556, 556, "value:Tip_KorBar"},
    {557, 557, "value:PbarMinStr1"}, {558, 558, "value:PbarMaxStr1"}, {559, 559, "written:PbarPredEd1"},
    {560, 560, "value:PbarOtklStr"}, {561, 561, "value:PbarOprStr"}, {562, 562, "value:PbarTipOpr"},
    {563, 563, "value:Tip_KorIzb"}, {564, 564, "value:PIzbMinStr"}, {565, 565, "value:PIzbMaxStr"},
    {566, 566, "value:PIzbPredEd1"}, {567, 567, "value:PizbOtklStr"}, {568, 568, "value:PIzbOprStr"},
    {569, 569, "value:PIzbTipOpr"}, {570, 570, "value:TipIzmIzb"}, {571, 571, "value:pr_Norma"},
    {572, 572, "value:pr_U0"}, {573, 573, "value:pr_U1"}, {574, 574, "value:Raschet"}, {575, 575, "value:pr_Uroven"},
    {576, 576, "value:TipIzmRrab"}, {577, 577, "value:Tip_KorRrab"}, {578, 578, "value:RrabTip"},
    {579, 579, "value:RrabReg"}, {580, 580, "value:RrabMinStr"}, {581, 581, "value:RrabMaxStr"},
    {582, 582, "value:RrabTipPogr"}, {583, 583, "value:RrabPogrStr"}, {584, 584, "value:RrabTipdopPogr"},
    {585, 585, "value:RrabDopPogrStr"}, {586, 586, "value:Rrabvyh1"}, {587, 587, "value:Rrab_MinStr"},
    {588, 588, "value:Rrab_MaxStr"}, {589, 589, "value:Rrab_OtklStr"}, {590, 590, "value:Rrab_OprStr"},
    {591, 591, "value:Rrab_TipOpr"}, {592, 592, "value:TipIzmRst"}, {593, 593, "value:Tip_KorRst"},
    {594, 594, "value:RstTip"}, {595, 595, "value:RstReg"}, {596, 596, "value:RstMinStr"},
    {597, 597, "value:RstMaxStr"}, {598, 598, "value:Rst1TipPogr"}, {599, 599, "value:Rst1PogrStr"},
    {600, 600, "value:Rst1TipdopPogr"}, {601, 601, "value:Rst1DopPogrStr"}, {602, 602, "value:Rstvyh1"},
    {603, 603, "value:Rst_MinStr"}, {604, 604, "value:Rst_MaxStr"}, {605, 605, "value:Rst_OtklStr"},
    {606, 606, "value:Rst_OprStr"}, {607, 607, "value:Rst_TipOpr"}, {608, 608, "value:RstStr"},
    {609, 609, "value:RstSisStr"}, {610, 610, "value:RstTipPogr"}, {611, 611, "value:RstDiapMinStr"},
    {612, 612, "value:RstDiapMaxStr"}, {613, 613, "value:RstOtklStr"}, {614, 614, "value:RstOtklEd"},
    {615, 615, "value:N2Str"}, {616, 616, "value:N2SisStr"}, {617, 617, "value:N2TipPogr"},
    {618, 618, "value:N2DiapMinStr"}, {619, 619, "value:N2DiapMaxStr"}, {620, 620, "value:N2OtklStr"},
    {621, 621, "value:N2OtklEd"}, {622, 622, "value:CO2Str"}, {623, 623, "value:CO2SisStr"},
    {624, 624, "value:CO2TipPogr"}, {625, 625, "value:CO2DiapMinStr"}, {626, 626, "value:CO2DiapMaxStr"},
    {627, 627, "value:CO2OtklStr"}, {628, 628, "value:CO2OtklEd"},
};

// Turns one entry of the derived line map into the same string form kLineTable uses, so the two
// can be compared as plain strings. Constant lines carry their fixed text after "const:", so a
// line fixed to 0 gives "const:0" and an empty constant line gives "const:". The Value,
// WrittenOnly, Forced and Added roles read the name through l.control, so every line with one of
// those roles must have a control.
std::string code(const io::DuLine& l) {
  switch (l.role) {
    case io::LineRole::Version: return "version";
    case io::LineRole::Constant: return "const:" + std::string(l.text);
    case io::LineRole::Kept: return "kept";
    case io::LineRole::Cell: return "cell:" + io::describeLine(l);
    case io::LineRole::Value: return "value:" + l.control->name;
    case io::LineRole::WrittenOnly: return "written:" + l.control->name;
    case io::LineRole::Forced: return "forced:" + l.control->name;
    case io::LineRole::Added: return "added:" + l.control->name;
    case io::LineRole::None: return "none";
  }
  // Reached only for a role value outside the listed enumerators; the table never holds "?", so
  // such a line fails the comparison.
  return "?";
}

// The full main window: its form, with the rules and defaults the program starts with. Members are
// built in declaration order, so timer exists before main takes it, and f is bound to main's form
// only after main is built.
struct Window {
  calc::ManualTimer timer;
  // The ',' given here is the separator LineEdgeCases expects: "12,75" stays as it is and "1.5e3"
  // is read as "1,5e3".
  calc::MainForm main{timer, ','};
  form::Form& f = main.form();
};

// A form with its rules, as the window builds it.
struct Bare {
  form::Form f;
  // Installs the state rules and then replays them, so that writeDu sees the starting values after
  // the rules have acted on them, without building the whole main window.
  Bare() {
    form::installStateRules(f);
    form::replayRules(f);
  }
};

// Splits written bytes into an editable vector of lines, one std::string per line. A file of 628
// lines that ends in '\n' gives 628 entries (checked in WritesSixHundredTwentyEightLines), so
// there is no empty entry after the final line end.
std::vector<std::string> lines(const std::string& bytes) {
  std::vector<std::string> out;
  for (auto l : io::splitLines(bytes)) out.emplace_back(l);
  return out;
}

// Undoes lines(): every line, including the last, gets a '\n' after it, which matches the line
// ends writeDu produces. An empty vector gives an empty string.
std::string join(const std::vector<std::string>& ls) {
  std::string s;
  for (const auto& l : ls) s += l + "\n";
  return s;
}

// Every input the file stores (its deciding line), with the line.
std::map<std::string, int> storedInputs() {
  // Maps each control name to its deciding line number. A std::map walks the names in sorted
  // order, and fillRichly's counter depends on that order.
  std::map<std::string, int> out;
  const auto& map = io::duLineMap();
  // The map's lines vector is indexed directly by the 1-based file line number, so the loop runs
  // from 1 to kDuLines inclusive and never reads index 0.
  for (int n = 1; n <= io::kDuLines; ++n) {
    const auto& l = map.lines[static_cast<std::size_t>(n)];
    // Skips a line marked earlier, so an input stored on two lines maps to its later one. For
    // example RstMinStr maps to 596, not 249, as InputsStoredTwiceDecideOnTheLaterLine checks.
    if ((l.role == io::LineRole::Value || l.role == io::LineRole::Added) && !l.earlier &&
        form::isInput(l.control->kind))
      out[l.control->name] = n;
  }
  return out;
}

// Changes every stored input of the form away from its value (where its items allow), and every
// stored grid cell. KTtip stays 0 so that KT1ed keeps its second unit.
void fillRichly(form::Form& f) {
  // k goes up once for each stored input in name order, and it goes up before any skip, so a
  // skipped list still shifts the choice made for the names after it.
  int k = 0;
  for (const auto& [name, line] : storedInputs()) {
    const form::Control& c = f.at(name);
    ++k;
    std::string v;
    // A checkbox is flipped, so it always ends up away from its current state.
    if (c.kind() == form::Kind::CheckBox) {
      v = c.checked ? "0" : "1";
    } else if (form::textIsInteger(c.kind())) {
      // For a list with n items, the new index is the current one moved by 1 + k % (n-1), a shift
      // between 1 and n-1. For example, with n=3, index 0 and k=5 the shift is 2, which gives
      // index 2. With k=4 the shift is 1, which gives index 1.
      const int n = static_cast<int>(c.items.size());
      // A list with fewer than two items has no other value to take, so it is left unchanged.
      if (n < 2) continue;
      v = std::to_string((c.index + 1 + k % std::max(1, n - 1)) % n);
      if (v == std::to_string(c.index)) v = std::to_string((c.index + 1) % n);
    } else {
      // For k=7 and the name Tstr this gives " 7,5 Tstr  ". Each text is different because it
      // holds both k and the name, and the ',' is the window's separator. The blanks at both ends
      // check that neither writing nor reading trims them.
      v = " " + std::to_string(k) + ",5 " + name + "  ";  // blanks at both ends are kept
    }
    if (name == "KTtip") v = "0";
    // Before the rules are replayed, KT1ed may hold only one item, so index 1 could not be set.
    // AListIndexForItemsTheRulesBuildLaterIsKept shows the rules give it a second item when KTtip
    // is 0.
    if (name == "KT1ed") continue;  // set after the rules have given it two items
    // setFromText returns an empty string when the value was accepted; any other result is a
    // message. A fatal assertion inside this helper ends fillRichly itself, and gtest records the
    // failure for the calling test.
    ASSERT_EQ(form::setFromText(f, name, v, form::Origin::File), "") << name;
  }
  // This replay lets the rules react to the new inputs, including KTtip=0, before KT1ed is set to
  // its second item.
  form::replayRules(f);
  ASSERT_EQ(form::setFromText(f, "KT1ed", "1", form::Origin::File), "");
  // Sets every cell in columns 1 and 2 from row 1 to row rows-1 of the three grids. Each gets a
  // distinct text such as "sost_iso-205" for column 2, row 5 (2*100+5).
  for (const char* g : {"sostav", "sost_iso", "sost_113"}) {
    const form::Control& c = f.at(g);
    for (int row = 1; row < c.grid.rows; ++row)
      for (int col = 1; col <= 2; ++col) f.setCell(g, col, row, std::string(g) + "-" + std::to_string(col * 100 + row));
  }
  // A second replay, so the rules also see the grid cells and KT1ed before the form is written.
  form::replayRules(f);
}

// Reads the whole file in binary mode so the bytes can be compared exactly with no line-end
// translation. A file that cannot be opened yields an empty string.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

// duLineMap collects in faults the problems it finds while building the map. The lambda that joins
// them one per line is only run when the expectation fails.
TEST(DuLines, EveryLineHasOneHome) {
  EXPECT_TRUE(io::duLineMap().faults.empty()) << [] {
    std::string s;
    for (const auto& f : io::duLineMap().faults) s += f + "\n";
    return s;
  }();
}

// Checks each line against the table one by one. covered adds up the lengths of the inclusive
// ranges (for example {41, 45} counts 5), and together they must reach kDuLines.
TEST(DuLines, DerivedMapIsTheFormatsLineTable) {
  const auto& map = io::duLineMap();
  int covered = 0;
  for (const ExpectedLine& e : kLineTable) {
    for (int n = e.from; n <= e.to; ++n, ++covered) {
      EXPECT_EQ(code(map.lines[static_cast<std::size_t>(n)]), e.what) << "строка " << n;
    }
  }
  EXPECT_EQ(covered, io::kDuLines);
}

// Each pair is one input stored on two lines. Only the first line is marked earlier, both lines
// point to the same control, and the control's own line field names the later line. storedInputs
// and the reader rely on that field to decide which value wins.
TEST(DuLines, InputsStoredTwiceDecideOnTheLaterLine) {
  const auto& map = io::duLineMap();
  for (auto [earlier, later] : {std::pair{238, 580}, std::pair{239, 581}, std::pair{249, 596}, std::pair{250, 597},
                                std::pair{413, 610}, std::pair{414, 617}, std::pair{415, 624}}) {
    const auto& a = map.lines[static_cast<std::size_t>(earlier)];
    const auto& b = map.lines[static_cast<std::size_t>(later)];
    EXPECT_TRUE(a.earlier) << earlier;
    EXPECT_FALSE(b.earlier) << later;
    EXPECT_EQ(a.control, b.control) << earlier;
    EXPECT_EQ(b.control->line, later);
  }
}

TEST(DuFile, WritesSixHundredTwentyEightLinesStartingWithTheVersion) {
  Bare b;
  const std::string bytes = io::writeDu(b.f, "");
  const auto ls = lines(bytes);
  ASSERT_EQ(ls.size(), 628u);
  EXPECT_EQ(ls[0], "1");
  EXPECT_EQ(bytes.back(), '\n');
  // Lines end in a single '\n' with no '\r', and the file ends with a line end.
  EXPECT_EQ(bytes.find('\r'), std::string::npos);
  EXPECT_EQ(ls[228], "16");
  EXPECT_EQ(ls[229], "16");
  for (int n = 470; n <= 509; ++n) EXPECT_EQ(ls[static_cast<std::size_t>(n - 1)], "0") << n;
  EXPECT_EQ(ls[5], "0");  // the third line of a sostav row
  EXPECT_EQ(ls[133], "");  // line 134 before any load
}

// The fresh window is cleared first, so the defaults the filled values are compared with are those
// of a started window.
TEST(DuFile, RoundTripOfARichlyFilledFormIsByteIdentical) {
  Window a;
  a.main.ClearInputs();  // as the window stands after start-up
  fillRichly(a.f);
  // Every stored input now differs from its default, except where its items leave no choice.
  // (TipPogrSost: checking TipPogrMetan makes the composition errors relative.)
  const std::set<std::string> noChoice = {"KTtip", "QpredMaxEd", "QMaxEd1", "TipPogrSost"};
  for (const auto& [name, line] : storedInputs()) {
    const form::Control& c = a.f.at(name);
    // Lists with fewer than two items are skipped here for the same reason fillRichly skips them.
    if (noChoice.count(name) || (form::textIsInteger(c.kind()) && c.kind() != form::Kind::CheckBox && c.items.size() < 2))
      continue;
    EXPECT_NE(form::valueText(c), c.def->def) << name << " (строка " << line << ")";
  }
  // The kept line holds blanks at its end, a ';', a ',' and non-ASCII text, and it must come back
  // byte for byte through r.kept.
  const std::string kept = "строка только для файла ; 1,5 ";
  const std::string first = io::writeDu(a.f, kept);

  Window b;
  // Reads into a second, untouched window, so every value that matches can only have come from the
  // file. stoppedAt 0 means the read went through to the end.
  const io::DuRead r = io::readDu(b.f, first);
  EXPECT_FALSE(r.wrongFormat);
  EXPECT_EQ(r.stoppedAt, 0);
  EXPECT_TRUE(r.problems.empty()) << (r.problems.empty() ? "" : r.problems.front());
  ASSERT_TRUE(r.kept.has_value());
  EXPECT_EQ(*r.kept, kept);
  for (const auto& [name, line] : storedInputs())
    EXPECT_EQ(form::valueText(b.f.at(name)), form::valueText(a.f.at(name))) << name << " (строка " << line << ")";
  // Byte identity also needs the kept line, which is why r.kept is passed back to writeDu.
  EXPECT_TRUE(io::writeDu(b.f, *r.kept) == first);
}

TEST(DuFile, WindowsLineEndsAndAByteOrderMarkLoadAsLineFeeds) {
  Window a;
  a.main.ClearInputs();
  fillRichly(a.f);
  // The LF form written with kept line "x" is the reference. The CRLF variant adds the byte order
  // mark and turns each '\n' into "\r\n".
  const std::string lf = io::writeDu(a.f, "x");
  std::string crlf = "\xEF\xBB\xBF";
  for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  // The second variant drops the last two bytes, the final "\r\n", so the last line has no line
  // end at all.
  for (const std::string& variant : {crlf, crlf.substr(0, crlf.size() - 2) /* no final line end */}) {
    Window b;
    const io::DuRead r = io::readDu(b.f, variant);
    EXPECT_EQ(r.stoppedAt, 0);
    EXPECT_TRUE(r.problems.empty());
    EXPECT_TRUE(io::writeDu(b.f, r.kept.value_or("")) == lf);
    // No control may keep a '\r' in its text, so each line's '\r' must be dropped when the line is
    // read rather than stored with the value.
    for (const auto& c : b.f.controls()) EXPECT_EQ(c->text.find('\r'), std::string::npos) << c->name();
  }
}

TEST(DuFile, WrongFirstLineIsRejectedAndChangesNothing) {
  // Each variant takes the place of the version line. Trailing or leading blanks, a tab, a leading
  // zero, another number, an empty line and the byte order mark before "2" are all rejected, so
  // the first line must read exactly 1 once the mark is removed.
  for (const std::string first : {"1 ", "2", "", " 1", "01", "\xEF\xBB\xBF" "2", "1\t"}) {
    Window w;
    w.f.setText("Tstr", "12");
    // The whole written file serves as a snapshot of the form's state, so an equal file after the
    // read shows that nothing was changed.
    const std::string before = io::writeDu(w.f, "");
    std::string file = io::writeDu(w.f, "");
    // writeDu's version line is the single character "1", so replacing one byte swaps only that
    // line's text and keeps its '\n'.
    file.replace(0, 1, first);
    const io::DuRead r = io::readDu(w.f, file);
    EXPECT_TRUE(r.wrongFormat) << "[" << first << "]";
    EXPECT_EQ(io::writeDu(w.f, ""), before);
  }
  // An empty file also counts as the wrong format, because it has no first line.
  EXPECT_TRUE(io::readDu(Window().f, "").wrongFormat);
}

TEST(DuFile, OneLineFileStopsAtLineTwoAndChangesNoInput) {
  // The same single version line in four forms: with no line end, with LF, with CRLF, and after
  // the byte order mark.
  for (const std::string file : {"1", "1\n", "1\r\n", "\xEF\xBB\xBF" "1\n"}) {
    Window w;
    w.f.setText("Tstr", "7");
    const std::string before = io::writeDu(w.f, "");
    const io::DuRead r = io::readDu(w.f, file);
    EXPECT_FALSE(r.wrongFormat);
    EXPECT_EQ(r.stoppedAt, 2);
    ASSERT_FALSE(r.problems.empty());
    // The message names the line number together with its control, as in "строка 2 (sreda)".
    EXPECT_NE(r.problems[0].find("строка 2 (sreda)"), std::string::npos) << r.problems[0];
    EXPECT_EQ(io::writeDu(w.f, ""), before);
  }
}

TEST(DuFile, LineEdgeCases) {
  struct Case {
    int line;
    std::string value;
    const char* control;
    std::string expected;
  };
  // Each case writes one value to one line and expects the control's text after the read. For the
  // twice-stored inputs the earlier line gets a different value, and the later line's fixed value
  // wins.
  const Case cases[] = {
      {249, "5,5", "RstMinStr", "0,7"},        // line 596 holds 0,7 below and decides
      {238, "9", "RrabMinStr", "0,3"},         // line 580 holds 0,3 below and decides
      {413, "0", "RstTipPogr", "1"},           // line 610 holds 1
      {47, "5", "QpredMaxEd", "0"},            // its only unit whatever the file says
      {539, "3", "QMaxEd1", "0"},
      {520, "K", "Tpred2Ed", "\xC2\xB0\xD0\xA1"},
      {92, "12,75", "Tstr", "12,75"},          // the program's separator stays
      {92, "  1.5e3 ", "Tstr", "  1,5e3 "},    // the other one becomes it; blanks and all stay
      {123, "Узел 1.2, нитка 3", "NameIzmTrub", "Узел 1.2, нитка 3"},  // a name is no number
      {49, "2", "dP2check", "1"},              // any value but 0 checks these
      {423, "-1", "dPoCheck", "1"},
      {469, "2", "pr_V", "0"},                 // only 1 checks the others
      {571, "1", "pr_Norma", "1"},
      {521, "007", "TipPer", "7"},             // an integer, but no item: reported, see below
  };
  // Each case starts from a fresh window's own file, so only the lines changed below differ from
  // its defaults.
  for (const Case& c : cases) {
    Window w;
    auto ls = lines(io::writeDu(w.f, ""));
    // The later lines of the three twice-stored inputs get fixed values first. The case line is
    // written after them, so a case on one of those lines would take their place.
    ls[596 - 1] = "0,7";
    ls[580 - 1] = "0,3";
    ls[610 - 1] = "1";
    ls[static_cast<std::size_t>(c.line - 1)] = c.value;
    const io::DuRead r = io::readDu(w.f, join(ls));
    EXPECT_EQ(r.stoppedAt, 0) << c.line;
    if (std::string(c.control) == "TipPer") {
      ASSERT_EQ(r.problems.size(), 1u);
      EXPECT_NE(r.problems[0].find("строка 521 (TipPer)"), std::string::npos) << r.problems[0];
      EXPECT_EQ(w.f.index("TipPer"), 1);  // keeps its value
      continue;
    }
    EXPECT_TRUE(r.problems.empty()) << c.line << ": " << (r.problems.empty() ? "" : r.problems[0]);
    EXPECT_EQ(form::valueText(w.f.at(c.control)), c.expected) << c.line;
  }
}

TEST(DuFile, ANonIntegerLineStopsReadingWithTheLinesBeforeApplied) {
  // A list line must hold a plain integer that fits: an empty line, letters, "1.0", a blank at
  // either end and a number too large for int all stop the read.
  for (const std::string bad : {"", "x", "1.0", " 1", "1 ", "99999999999"}) {
    Window w;
    auto ls = lines(io::writeDu(w.f, ""));
    ls[92 - 1] = "33";       // Tstr, before the stop
    ls[104 - 1] = bad;       // KTtip
    ls[105 - 1] = "44";      // KT1str, after it
    const io::DuRead r = io::readDu(w.f, join(ls));
    EXPECT_EQ(r.stoppedAt, 104) << "[" << bad << "]";
    ASSERT_FALSE(r.problems.empty());
    EXPECT_NE(r.problems.back().find("строка 104 (KTtip)"), std::string::npos) << r.problems.back();
    EXPECT_EQ(w.f.text("Tstr"), "33");
    EXPECT_EQ(w.f.text("KT1str"), "0");
  }
}

// The inputs kept in the format's empty lines: a file written before they were kept there (the
// lines empty) leaves them as they were; a line that cannot be read is told and skipped, and
// the lines after it are read.
TEST(DuFile, InputsInTheFormatsEmptyLinesLoadAndOldFilesKeepTheirValues) {
  const std::map<std::string, std::string> changed = {{"Klass", "3"},       {"TipAddRrab", "0"}, {"TipAddRst1", "0"},
                                                      {"Diap2maxStr", "7,5"}, {"Diap2Ed", "1"},   {"Diap3ed", "1"}};
  Window a;
  for (const auto& [name, v] : changed) ASSERT_EQ(form::setFromText(a.f, name, v, form::Origin::File), "") << name;
  const std::string written = io::writeDu(a.f, "");
  {
    Window b;
    const io::DuRead r = io::readDu(b.f, written);
    EXPECT_TRUE(r.problems.empty()) << (r.problems.empty() ? "" : r.problems.front());
    for (const auto& [name, v] : changed) EXPECT_EQ(form::valueText(b.f.at(name)), v) << name;
  }
  {
    auto ls = lines(written);
    for (int n = 327; n <= 332; ++n) ls[static_cast<std::size_t>(n - 1)] = "";
    Window b;
    b.f.setIndex("Klass", 6);
    const std::string before = form::valueText(b.f.at("Diap2maxStr"));
    const io::DuRead r = io::readDu(b.f, join(ls));
    EXPECT_TRUE(r.problems.empty()) << (r.problems.empty() ? "" : r.problems.front());
    EXPECT_EQ(r.stoppedAt, 0);
    EXPECT_EQ(b.f.index("Klass"), 6);
    EXPECT_EQ(b.f.index("TipAddRrab"), 1);
    EXPECT_EQ(b.f.index("Diap2Ed"), 0);
    EXPECT_EQ(form::valueText(b.f.at("Diap2maxStr")), before);
    EXPECT_EQ(b.f.text("CO2DiapMinStr"), a.f.text("CO2DiapMinStr"));
  }
  {
    auto ls = lines(written);
    ls[327 - 1] = "x";
    ls[626 - 1] = "44";  // CO2DiapMaxStr, read after it
    Window b;
    const io::DuRead r = io::readDu(b.f, join(ls));
    EXPECT_EQ(r.stoppedAt, 0);
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_NE(r.problems.front().find("строка 327 (Klass)"), std::string::npos) << r.problems.front();
    EXPECT_EQ(b.f.index("Klass"), 1);
    EXPECT_EQ(b.f.index("TipAddRrab"), 0);
    EXPECT_EQ(b.f.text("CO2DiapMaxStr"), "44");
  }
}

TEST(DuFile, AShortFileEmptiesNothingPastItsEnd) {
  Window w;
  w.f.setText("NameIzmTrub", "Узел 7");
  w.f.setText("NomerR", "12");
  auto ls = lines(io::writeDu(w.f, ""));
  ls.resize(122);  // ends before the texts of lines 123 and 132
  const io::DuRead r = io::readDu(w.f, join(ls));
  EXPECT_EQ(r.stoppedAt, 123);
  EXPECT_EQ(w.f.text("NameIzmTrub"), "Узел 7");
  EXPECT_EQ(w.f.text("NomerR"), "12");
}

// Before the read, b's KT1ed holds one item, so index 1 is out of range at that moment. The read
// still keeps the index, and once the rules give the list a second item, the index is valid with
// no problem reported.
TEST(DuFile, AListIndexForItemsTheRulesBuildLaterIsKept) {
  Window w;
  auto ls = lines(io::writeDu(w.f, ""));
  ls[104 - 1] = "0";  // KTtip: flow at working conditions
  ls[111 - 1] = "1";  // KT1ed "% от Qв"
  Window b;
  b.f.setItems("KT1ed", {"%"});  // as the window is built
  const io::DuRead r = io::readDu(b.f, join(ls));
  EXPECT_TRUE(r.problems.empty());
  EXPECT_EQ(b.f.index("KT1ed"), 1);
  EXPECT_EQ(b.f.at("KT1ed").items.size(), 2u);
}

TEST(DuFile, ATextWithALineBreakCannotBeSaved) {
  Window w;
  w.f.setText("CompTip", "a\nb");
  std::string error;
  EXPECT_EQ(io::writeDu(w.f, "", &error), "");
  EXPECT_NE(error.find("строка 434 (CompTip)"), std::string::npos) << error;
}

// keptLine on the main form is the text saved as the kept line, and LoadInputData puts it back
// there.
TEST(DuProcedures, LoadAndSaveThroughTheStartDirectory) {
  const tarikon::test::TempDir tmp("tarikon-du-procs");
  const fs::path& dir = tmp.path();
  Window a;
  a.main.ClearInputs();
  fillRichly(a.f);
  a.main.keptLine = "сохраненная строка";
  ASSERT_EQ(io::SaveInputData(a.main, dir, "rich.dU").code(), 0);
  const std::string saved = slurp(dir / "rich.dU");

  Window b;
  // passesStarted counts recalculations. A successful load must add exactly one, end with the
  // results ready, and leave the form no longer loading.
  const int passes = b.main.recalc().passesStarted;
  const io::LoadOutcome o = io::LoadInputData(b.main, dir, "rich.dU");
  EXPECT_TRUE(o.loaded());
  EXPECT_EQ(b.main.keptLine, "сохраненная строка");
  EXPECT_EQ(b.main.recalc().passesStarted, passes + 1);  // exactly one recalculation
  EXPECT_TRUE(b.main.recalc().ready);
  EXPECT_FALSE(b.f.loading());
  // The name may also be a full path, which is how again.dU is given here.
  ASSERT_EQ(io::SaveInputData(b.main, dir, dir / "again.dU").code(), 0);
  EXPECT_TRUE(slurp(dir / "again.dU") == saved);

  EXPECT_EQ(io::LoadInputData(b.main, dir, "missing.dU").status, io::LoadStatus::NotFound);
  // A folder that has the file's name cannot be read as a file, so it is reported as Unreadable
  // rather than NotFound.
  fs::create_directory(dir / "folder.dU");
  EXPECT_EQ(io::LoadInputData(b.main, dir, "folder.dU").status, io::LoadStatus::Unreadable);
  EXPECT_FALSE(b.f.loading());

  // A wrong format: nothing changes, no recalculation, the flags are set back.
  { std::ofstream(dir / "v2.dU") << "2\n"; }
  // After a file in the wrong format no recalculation starts and the earlier results stay ready.
  const int before = b.main.recalc().passesStarted;
  const io::LoadOutcome w = io::LoadInputData(b.main, dir, "v2.dU");
  EXPECT_EQ(w.status, io::LoadStatus::WrongFormat);
  EXPECT_TRUE(w.read.wrongFormat);
  EXPECT_EQ(b.main.recalc().passesStarted, before);
  EXPECT_TRUE(b.main.recalc().ready);
}

TEST(DuProcedures, SavingReplacesTheFileWholeAndKeepsItsPermissions) {
  const tarikon::test::TempDir tmp("tarikon-du-atomic");
  const fs::path& dir = tmp.path();
  { std::ofstream(dir / "x.dU") << "old\n"; }
  ::chmod((dir / "x.dU").c_str(), 0640);
  Window w;
  ASSERT_EQ(io::SaveInputData(w.main, dir, "x.dU").code(), 0);
  EXPECT_EQ(slurp(dir / "x.dU"), io::writeDu(w.f, ""));
  EXPECT_EQ(fs::status(dir / "x.dU").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // Counted before the link is made below, so exactly one entry means the save left only x.dU
  // behind.
  int files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++files;
  EXPECT_EQ(files, 1);  // no temporary file left behind

  // A folder that does not exist: result 1 with the reason; nothing is created.
  const io::SaveOutcome o = io::SaveInputData(w.main, dir, "no/such/folder/x.dU");
  // code() is 0 after a successful save and 1 when the file could not be created, and reason holds
  // the message.
  EXPECT_EQ(o.code(), 1);
  EXPECT_EQ(o.status, io::SaveStatus::NotCreated);
  EXPECT_FALSE(o.reason.empty());
  // A link is followed: the file it names is replaced, the link stays.
  fs::create_symlink(dir / "x.dU", dir / "link.dU");
  // Changes Tstr so that the target's new content can be told apart from what was saved before.
  w.f.setText("Tstr", "5");
  ASSERT_EQ(io::SaveInputData(w.main, dir, "link.dU").code(), 0);
  EXPECT_TRUE(fs::is_symlink(dir / "link.dU"));
  EXPECT_EQ(slurp(dir / "x.dU"), io::writeDu(w.f, ""));
}

// The tolerance of a thermometer class is the class's: a file storing class B beside the
// coefficients "0" and "0" of a cleared form loads with those of class B, without a problem;
// an individual characteristic keeps the stored coefficients.
TEST(DuFile, ThermometerClassDecidesItsToleranceOnLoad) {
  struct Case {
    const char* cls;
    const char* a;
    const char* b;
  } cases[] = {{"2", "0,3", "0,005"}, {"1", "0,15", "0,002"}, {"4", "0", "0"}};
  for (const Case& c : cases) {
    Window w;
    auto ls = lines(io::writeDu(w.f, ""));
    ls[86 - 1] = "0";
    ls[87 - 1] = "0";
    ls[298 - 1] = c.cls;
    Window v;
    const io::DuRead r = io::readDu(v.f, join(ls));
    EXPECT_TRUE(r.problems.empty()) << (r.problems.empty() ? "" : r.problems[0]);
    EXPECT_EQ(v.f.text("T11str"), c.a) << c.cls;
    EXPECT_EQ(v.f.text("T12str"), c.b) << c.cls;
    EXPECT_EQ(v.f.at("T11str").enabled, std::string(c.cls) == "4");
  }
}
