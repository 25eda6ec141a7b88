#include "veru/operating_system/process.h"

#include "veru/exception/interface_only.h"
#include "veru/operating_system/pipe.h"


namespace operating_system
{


   process::process() = default;


   process::~process() = default;


   bool process::create_child_process(const ::scoped_string &, bool, const ::scoped_string &, int)
   {

      throw ::interface_only();

   }


   bool process::has_exited()
   {

      throw ::interface_only();

   }


   ::operating_system::pipe * process::out_pipe()
   {

      return nullptr;

   }


   bool process::synchronous_elevated_run(const ::scoped_string &, const ::veru::time &, bool *)
   {

      throw ::interface_only();

   }


} // namespace operating_system
