// Process entry of Hollow Keep.
#include "engine/Shell.h"

int main()
{
    return shell::Run();
}
