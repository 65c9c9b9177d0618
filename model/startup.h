// Start-up of both executables: load the network, check it, compute the day.
#pragma once

// GRIDDAY_PROFILE, then Database_Read (its hourly columns kept for the stored profile), then the
// network check, then start_data; horario is -1 on return.
// False, after saying on stderr what is wrong (and no load flow run), when the network is
// missing or cannot be computed: the caller should exit with a non-zero status.
bool load_network_and_day();
