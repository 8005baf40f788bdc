// framework/pool/pool_extensions.h
// Reserved for helpers on pools; it holds none yet.
#pragma once

namespace Pelta::Pool {

class PoolExtensions {
public:
    PoolExtensions() = delete;
};

} // namespace Pelta::Pool
