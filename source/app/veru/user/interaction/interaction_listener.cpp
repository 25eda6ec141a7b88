#include "veru/user/interaction/interaction_listener.h"


namespace user
{


   interaction_listener::interaction_listener() = default;


   interaction_listener::~interaction_listener() = default;


   void interaction_listener::on_interaction_message(::message::message *, long long, long long)
   {

   }


   bool interaction_listener::on_listener_attached(::channel *)
   {

      return true;

   }


} // namespace user
