#include "veru/console/std_inline_log.h"

#include "veru/function/function.h"
#include "veru/string/string.h"

#include <cstdio>


namespace
{


   class inline_log :
      public ::function_base_4 < ::enum_trace_level, const ::scoped_string &, bool >
   {
   public:


      ::enum_trace_level m_etracelevelThreshold;


      explicit inline_log(::enum_trace_level etracelevelThreshold) : m_etracelevelThreshold(etracelevelThreshold) {}


      void operator()(::enum_trace_level etracelevel, const ::scoped_string & scopedstr, bool bCarriageReturn) override
      {

         FILE * pfile = etracelevel > m_etracelevelThreshold ? stderr : stdout;

         ::string str(scopedstr);

         std::fprintf(pfile, "%s%c", str.c_str(), bCarriageReturn ? '\r' : '\n');

         std::fflush(pfile);

      }


   };


} // namespace


::inline_log_function std_inline_log(::enum_trace_level etracelevelThreshold)
{

   return ::inline_log_function(::pointer < ::subparticle >::adopt(new inline_log(etracelevelThreshold)));

}
