// DC load flow for the hour in horario: branch flows, loading percent, the hour's mean and maximum.
#pragma once

void simulator();
