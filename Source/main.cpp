// Process entry of Hollow Keep.
#include "app/Shell.h"

int main()
{
    return shell::Run();
}
