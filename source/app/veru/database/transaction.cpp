#include "veru/database/transaction.h"

#include "veru/database/database.h"


namespace database
{


   transaction::transaction(::database::database * pdatabase) :
      m_pdatabase(pdatabase)
   {

      m_pdatabase->begin_transaction();

   }


   transaction::~transaction()
   {

      rollback();

   }


   void transaction::rollback()
   {

      if (m_bFinished)
      {

         return;

      }

      m_bFinished = true;

      m_pdatabase->rollback_transaction();

   }


   void transaction::commit()
   {

      if (m_bFinished)
      {

         return;

      }

      m_bFinished = true;

      m_pdatabase->commit_transaction();

   }


} // namespace database
