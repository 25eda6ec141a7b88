#pragma once


#include "led_design/screen/boxes_layer.h"


namespace led_design_bench
{


   // 60 x 34 cabinets of 128 px (the 8K raster's design) with every overlay and both paths on.
   inline void show_every_overlay(::boxes_layer & layer)
   {

      layer.set_default_colors();

      layer.set_defaults();

      layer.m_iColumns = 60;

      layer.m_iRows = 34;

      layer.m_descriptionData.m_iLimit = 128 * 128 * 34 * 2;

      for (auto p : { &::BoxesLayerDescription::m_bDrawBoxes, &::BoxesLayerDescription::m_bDrawGrid, &::BoxesLayerDescription::m_bDrawBoxesNames,
         &::BoxesLayerDescription::m_bDrawCircle, &::BoxesLayerDescription::m_bDrawSnake, &::BoxesLayerDescription::m_bDrawPowerSnake,
         &::BoxesLayerDescription::m_bDrawScreenSize, &::BoxesLayerDescription::m_bShowMM, &::BoxesLayerDescription::m_bShowFT,
         &::BoxesLayerDescription::m_bShowScreenWeight, &::BoxesLayerDescription::m_bShowScreenDiagonal, &::BoxesLayerDescription::m_bDrawLayerName,
         &::BoxesLayerDescription::m_bDrawPower, &::BoxesLayerDescription::m_bDrawInfoLine })
      {

         layer.*p = 1;

      }

      layer.m_iCornersMode = 15;

   }


} // namespace led_design_bench
