// Builds every bus's 24-hour load and generation profile and runs the load flow for each hour.
#pragma once

void start_data();
