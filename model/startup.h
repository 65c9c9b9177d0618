// Start-up of both executables: load the network, check it, compute the day.
#pragma once

// GRIDDAY_PROFILE, then Database_Read (its hourly columns kept for the stored profile), then the
// network check, then start_data, then the check of the day's results; the view's hour (horario) is
// not touched.
// False, after saying on stderr what is wrong, when the server did not answer in time, a table is
// too short, or the network is missing, cannot be computed or gives results that overflow: the
// caller should exit with a non-zero status.
bool load_network_and_day();
