#include "node_windows/node/node.h"

#include "veru/file/path.h"
#include "veru_windows_common/registry/registry_key.h"

#include <windows.h>


namespace node_windows
{


   void node::register_file_association(const ::scoped_string & scopedstrExtension, const ::scoped_string & scopedstrProgId, const ::file::path & pathExecutable, const ::scoped_string & scopedstrArguments)
   {

      const ::string strClasses = "Software\\Classes\\";

      const ::string strProgId(scopedstrProgId);

      ::veru_windows::registry::key keyExtension(HKEY_CURRENT_USER, strClasses + ::string(scopedstrExtension), true);

      keyExtension.set_string("", strProgId, REG_SZ);

      ::veru_windows::registry::key keyCommand(HKEY_CURRENT_USER, strClasses + strProgId + "\\shell\\open\\command", true);

      // The shell reads the Windows form of the path.
      ::string strExecutable(pathExecutable.c_str());

      strExecutable.replace("\\", "/");

      keyCommand.set_string("", "\"" + strExecutable + "\" " + ::string(scopedstrArguments), REG_SZ);

   }


} // namespace node_windows
