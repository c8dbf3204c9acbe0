// Process entry of Hollow Keep.
#include "engine/app/Shell.h"

int main()
{
    return shell::Run();
}
