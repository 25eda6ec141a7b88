#include "veru_windowing_win32/windowing/activation_token.h"

#include "veru/task/task.h"


namespace win32
{


   namespace veru
   {


      namespace windowing
      {


         activation_token::activation_token(::task * ptask) :
            m_ptask(ptask)
         {

         }


         activation_token::~activation_token() = default;


         bool activation_token::matches(::particle * pparticle)
         {

            if (!m_ptask)
            {

               return false;

            }

            auto pactivationtoken = ::is_set(pparticle) ? dynamic_cast < activation_token * >(pparticle) : nullptr;

            return pactivationtoken && pactivationtoken->m_ptask.m_p == m_ptask.m_p;

         }


      } // namespace windowing


   } // namespace veru


} // namespace win32
