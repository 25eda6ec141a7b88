#pragma once


#include "veru/object/subparticle.h"


class topic_source;


// Per-subscription state that travels with every topic notification.
class handler_context :
   virtual public ::subparticle
{
public:


   // The topic's change counter when last updated; 0 never counts as up to date.
   long long m_lChangeCount = 0;


   handler_context() = default;
   ~handler_context() override;


   virtual void on_handler_context_hook();
   virtual void update_change_count(::topic_source * psource);


};
