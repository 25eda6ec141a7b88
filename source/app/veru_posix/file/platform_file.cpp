#include "veru/file/platform_file.h"

#include "veru_posix/file/file.h"


::pointer < ::file::file > new_platform_file()
{

   return ::pointer < ::file::file >::adopt(new ::veru_posix::file());

}
