#include "veru/prototype/prototype.h"

#include "veru/exception/exception.h"
#include "veru/platform/system.h"
#include "veru/platform/system_factory.h"


namespace prototype
{


   prototype::prototype()
   {

   }


   prototype::~prototype()
   {

   }


   void prototype::on_initialize(long long iA, long long iB, long long iC)
   {

      auto psystem = dynamic_cast < ::platform::system * >(::process_platform);

      auto psystemfactory = psystem ? psystem->get_system_factory() : nullptr;

      if (!psystemfactory)
      {

         throw ::exception();

      }

      m_psystemfactory = psystemfactory;

   }


} // namespace prototype
