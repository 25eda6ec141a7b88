#include "aura/application/state_item.h"


namespace aura
{


   void state_item::handle_state(long long, long long) {}
   void state_item::on_first_state() {}
   void state_item::on_second_state() {}


} // namespace aura
