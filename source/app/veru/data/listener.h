#pragma once


#include "veru/atom/atom.h"
#include "veru/collection/pair_map.h"
#include "veru/object/particle.h"
#include "veru/object/pointer.h"


namespace data
{


   class data;


   // Observes data objects; keeps each one it listens to under the object's identifier.
   class listener :
      virtual public ::particle
   {
   public:


      ::pair_map < ::atom, ::pointer < ::data::data > > m_mapdata;


      listener();
      ~listener() override;


      virtual void on_update_data(::data::data * pdata, unsigned int uHint);


      // Attaches to or detaches from the data object on both sides; false for a null one.
      bool listen(::data::data * pdata, bool bListen);


   };


} // namespace data
