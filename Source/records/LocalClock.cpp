/*
 * Formats one clock reading twice, so the date and time cannot straddle midnight.
 */
#include "records/LocalClock.h"

#include <ctime>

LocalStamp LocalStampNow()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    LocalStamp stamp{"00/00/00", "00:00:00"};
    if (localtime_r(&now, &local) == nullptr)
        return stamp;
    char text[16];
    // A full text is eight characters, as in 03/09/24; otherwise the zeros stay.
    if (std::strftime(text, sizeof text, "%m/%d/%y", &local) == 8)
        stamp.date = text;
    if (std::strftime(text, sizeof text, "%H:%M:%S", &local) == 8)
        stamp.time = text;
    return stamp;
}
