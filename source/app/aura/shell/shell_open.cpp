#include "aura/shell/shell_open.h"


shell_open::shell_open() = default;


shell_open::~shell_open() = default;


bool shell_open::initialize_shell_open()
{

   return false;

}
