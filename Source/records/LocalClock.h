// The local date and time as the player records stamp them: MM/DD/YY and HH:MM:SS (24-hour).
#pragma once

#include <string>

struct LocalStamp
{
    std::string date;
    std::string time;
};

LocalStamp LocalStampNow();
