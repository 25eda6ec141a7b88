#include "veru/user/graphics_thread.h"
#include "veru/user/interaction.h"


namespace user
{


   graphics_thread::graphics_thread() = default;


   graphics_thread::~graphics_thread() = default;


   void graphics_thread::initialize_graphics_thread(::user::interaction * puserinteraction)
   {

      m_puserinteraction = puserinteraction;

   }


   long long graphics_thread::finalize()
   {

      m_puserinteraction.release();

      return ::task::finalize();

   }


} // namespace user
