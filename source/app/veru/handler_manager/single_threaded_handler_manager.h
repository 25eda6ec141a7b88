#pragma once


#include "veru/handler_manager/handler_manager.h"


// A handler manager whose worker lives in a single-threaded COM apartment.
class single_threaded_handler_manager :
   public ::handler_manager
{
public:


   ::string m_strReserved;


   single_threaded_handler_manager();
   ~single_threaded_handler_manager() override;


   void on_start_worker() override;


};
