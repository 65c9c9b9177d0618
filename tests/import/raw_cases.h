// A small PSS/E RAW network written in the records of each version group (29-30, 31-33, 34-35).
//
// Buses 1 (swing, 138 kV), 2 (138 kV), 3 (69 kV), 4 (13.8 kV); in file order:
//   loads: bus 2 40 MW + 6 MW constant current + 4 MW constant admittance; bus 3 30 MW; bus 4 20 MW;
//          an out-of-service 500 MW load at bus 4;
//   fixed shunt at bus 3: G = 10 MW (in the bus record up to version 30);
//   generators at bus 1: 60 and 40 MW; an out-of-service 500 MW one at bus 2;
//   branches 1-2 circuits '1' and '2' (x 0.2 each, parallel), 3-4 out of service;
//   a two-winding phase shifter 1-3: x 0.1 on the system base, winding ratios 1.05 and 0.98,
//          angle 10 degrees, rated 80 MVA;
//   a three-winding transformer 2-3-4 with ratios in kV (138, 72.45, 13.8) and reactances on its
//          50 MVA base (0.06, 0.08, 0.1 between windings 1-2, 2-3, 3-1), modelled through a star bus;
//   then areas, a blocked two-terminal DC line, zones, owners, a FACTS device and a switched shunt.
#pragma once

#include <string>

inline std::string raw_case(int version) {
  const bool v30 = version <= 30, v34 = version >= 34, v35 = version >= 35;
  std::string t = "0,   100.00, " + std::to_string(version) + ", 0, 1, 60.00     / a small test case\n";
  t += "SMALL TEST CASE, 'quoted' title / with a slash\n";
  t += "SECOND TITLE LINE\n";
  if (v34) t += "GENERAL, THRSHZ=0.0001, PQBRAK=0.7, BLOWUP=5.0\nGAUSS, ITMX=100\n0 / END OF SYSTEM-WIDE DATA\n";
  if (v30) {
    t += "1,'ONE, FIRST',138.0,3,0.0,0.0,1,1,1.0,0.0,1\n";
    t += "    2  'TWO'  138.0  1  0.0  0.0  1  1  1.0  0.0  1\n";  // blanks instead of commas
    t += "3,'THREE',69.0,1,10.0,5.0,2,1,1.0,0.0,1\n";
    t += "4,'FOUR',13.8,1,0.0,0.0,2,1,1.0,0.0,1\n";
  } else {
    t += "1,'ONE, FIRST',138.0,3,1,1,1,1.0,0.0,1.1,0.9,1.1,0.9\n";
    t += "    2  'TWO'  138.0  1  1  1  1  1.0  0.0\n";
    t += "3,'THREE',69.0,1,2,1,1,1.0,0.0\n";
    t += "4,'FOUR',13.8,1,2,1,1,1.0,0.0\n";
  }
  t += "0 / END OF BUS DATA, BEGIN LOAD DATA\n";
  t += "2,'1',1,1,1,40.0,5.0,6.0,1.0,4.0,1.0,1\n";
  t += "3,'1',1,2,1,30.0,5.0,0.0,0.0,0.0,0.0,1\n";
  t += "4,'1',1,2,1,20.0,5.0,,,,,1\n";  // items left out take their default
  t += "4,'2',0,2,1,500.0,5.0,0.0,0.0,0.0,0.0,1\n";
  t += "0 / END OF LOAD DATA\n";
  if (!v30) t += "3,'1',1,10.0,5.0\n0 / END OF FIXED SHUNT DATA\n";
  const std::string nreg = v35 ? "0," : "";
  t += "1,'1',60.0,0.0,99.0,-99.0,1.0,0," + nreg + "100.0,0,1,0,0,1,1,100.0,999.0,0.0,1,1.0\n";
  t += "1,'2',40.0,0.0,99.0,-99.0,1.0,0," + nreg + "100.0,0,1,0,0,1,1,100.0,999.0,0.0,1,1.0\n";
  t += "2,'1',500.0,0.0,99.0,-99.0,1.0,0," + nreg + "600.0,0,1,0,0,1,0,100.0,999.0,0.0,1,1.0\n";
  t += "0 / END OF GENERATOR DATA\n";
  const std::string name = v34 ? "'LINE',"  : "";
  const std::string rates = v34 ? "100,100,100,0,0,0,0,0,0,0,0,0," : "100,100,100,";
  t += "1,2,'1',0.01,0.2,0.0," + name + rates + "0,0,0,0,1,1,0.0,1,1.0\n";
  t += "1,-2,'2',0.01,0.2,0.0," + name + rates + "0,0,0,0,1,1,0.0,1,1.0\n";
  t += "3,4,'Z',0.01,0.3,0.0," + name + rates + "0,0,0,0,0,1,0.0,1,1.0\n";
  t += "0 / END OF BRANCH DATA\n";
  if (v34) t += "0 / END OF SYSTEM SWITCHING DEVICE DATA\n";
  const std::string w_rates = v34 ? "80,80,80,0,0,0,0,0,0,0,0,0" : "80,80,80";
  t += "1,3,0,'T1',1,1,1,0.0,0.0,2,'SHIFTER',1,1,1.0\n";
  t += "0.0,0.1,100.0\n";
  t += "1.05,138.0,10.0," + w_rates + ",0,0,1.1,0.9,1.1,0.9,33,0,0.0,0.0\n";
  t += "0.98,69.0\n";
  const std::string s_rates = v34 ? "60,60,60,0,0,0,0,0,0,0,0,0" : "60,60,60";
  t += "2,3,4,'T3',2,2,1,0.0,0.0,2,'STAR',1,1,1.0\n";
  t += "0.0,0.06,50.0,0.0,0.08,50.0,0.0,0.1,50.0,1.0,0.0\n";
  t += "138.0,0.0,0.0," + s_rates + ",0,0,1.1,0.9,1.1,0.9,33,0,0.0,0.0\n";
  t += "72.45,0.0,0.0," + s_rates + ",0,0,1.1,0.9,1.1,0.9,33,0,0.0,0.0\n";
  t += "13.8,0.0,0.0," + s_rates + ",0,0,1.1,0.9,1.1,0.9,33,0,0.0,0.0\n";
  t += "0 / END OF TRANSFORMER DATA\n";
  t += "1,1,0.0,10.0,'AREA 1'\n2,0,0.0,10.0,'AREA 2'\n0 / END OF AREA DATA\n";
  // Three lines per two-terminal DC line, blocked (MDC 0): it carries nothing.
  t += std::string(v30 ? "1" : "'DC 1'") + ",0,5.0,500.0,500.0,0.0,0.0,0.0,'I',0.0,20,1.0\n"
       "2,1,90.0,5.0,0.0,0.0,138.0,1.0,0.0,1.0,1.5,0.5,0.00625,0,0,0,'1',0.0\n"
       "3,1,90.0,5.0,0.0,0.0,69.0,1.0,0.0,1.0,1.5,0.5,0.00625,0,0,0,'1',0.0\n";
  t += "0 / END OF TWO-TERMINAL DC DATA\n";
  t += "0 / END OF VSC DC LINE DATA\n";
  if (v30) t += "3,1,0,0,1.05,0.95,0,100.0,'',50.0,1,50.0\n0 / END OF SWITCHED SHUNT DATA\n";
  t += "0 / END OF IMPEDANCE CORRECTION DATA\n0 / END OF MULTI-TERMINAL DC DATA\n";
  t += "0 / END OF MULTI-SECTION LINE DATA\n";
  t += "1,'ZONE 1'\n0 / END OF ZONE DATA\n0 / END OF INTER-AREA TRANSFER DATA\n";
  t += "1,'OWNER'\n0 / END OF OWNER DATA\n";
  t += "'F1',2,0,1,0.0,0.0,1.0,9999,9999,0.9,1.1,1.0,9999,0.05,100,1,0,0,0,0,0\n0 / END OF FACTS DEVICE DATA\n";
  if (!v30) t += "3,1,0,1,1.05,0.95,0,100.0,'',50.0,1,50.0\n0 / END OF SWITCHED SHUNT DATA\n";
  t += "Q\n";
  return t;
}
