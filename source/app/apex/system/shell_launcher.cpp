#include "apex/system/shell_launcher.h"


namespace apex
{


   shell_launcher::shell_launcher() = default;


   shell_launcher::~shell_launcher() = default;


} // namespace apex
