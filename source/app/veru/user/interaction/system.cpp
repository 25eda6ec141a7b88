#include "veru/user/interaction/system.h"
#include "veru/graphics/output_purpose.h"
#include "veru/handler/request.h"


namespace user
{


   system::system() = default;


   system::~system() = default;


   void system::add_output_purpose(::graphics::output_purpose * poutputpurpose)
   {

      if (::is_null(poutputpurpose) || poutputpurpose->m_iPurpose == 0)
      {

         return;

      }

      m_outputpurposea.add(poutputpurpose);

   }


   long long system::finalize()
   {

      m_outputpurposea.clear();

      m_prequest.release();

      return ::property_object::finalize();

   }


} // namespace user
