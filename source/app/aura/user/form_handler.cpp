#include "aura/user/form_handler.h"


namespace user
{


   form_handler::form_handler() = default;


   form_handler::~form_handler()
   {

      m_pparticleFormB.release();

      m_pparticleFormA.release();

   }


   void form_handler::form_handler_operation()
   {

   }


} // namespace user
