#pragma once


#include "veru/atom/atom.h"
#include "veru/collection/pointer_array.h"
#include "veru/object/object.h"


namespace data
{


   class listener;


   // The base of data models: tells its listeners, in the order they first attached, that it changed.
   class data :
      virtual public ::object
   {
   public:


      ::pointer_array < ::data::listener > m_listenera;
      ::atom m_atomData;
      bool m_bDataFlag = true;
      ::pointer < ::object > m_pdataOwner;


      data();
      // Detaches every listener, in registration order.
      ~data() override;


      virtual long long query_data_a();
      virtual long long query_data_b();
      // A throwing listener ends the walk; the exception reaches the caller.
      virtual void notify_listeners(unsigned int uHint);
      virtual void on_data_hook_a();
      virtual bool set_data_flag();
      virtual void on_data_hook_b();
      virtual void on_data_hook_c();


   };


} // namespace data
