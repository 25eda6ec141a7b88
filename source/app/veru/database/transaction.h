#pragma once


#include "veru/object/particle.h"


namespace database
{


   class database;


   // Begins on its connection when made; exactly one commit or rollback reaches the connection,
   // and one released without commit rolls back.
   class transaction :
      virtual public ::particle
   {
   public:


      bool m_bFinished = false;
      ::pointer < ::database::database > m_pdatabase;


      explicit transaction(::database::database * pdatabase);
      ~transaction() override;


      virtual void rollback();
      virtual void commit();


   };


} // namespace database
