// framework/controllers/ui/ui_data_container.h
// A scene singleton with no data of its own yet: a place for UI data that several elements
// share. Nothing reads it.
#pragma once

#include "framework/general/lazy_singleton.h"

class UIDataContainer : public Pelta::LazySingleton<UIDataContainer> {};
